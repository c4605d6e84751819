/*
 * Turns a leaderboard of stage counts into the share of players that the player is ahead of.
 * Waking, a sign-in and a won run each lead to Refresh, which sends the player's own count and
 * then stores the first page of the board in _board. Queries never wait for the network: they pass
 * the stored board to ShareBehind and fall back to the estimate when it has no answer.
 */
#include "Entities/Online/SocialStats.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/LeaderboardsManager.h"

namespace Entities {

REFLECT(LeaderboardSocialStatsProvider, ABaseService<>) {
    FIELD(_LeaderboardId).NonEmpty();
    FIELD(_PageSize).Min(1);
}

// With scores 5, 4, 3, 2, 1, a Total of 5 and stagesWon 3, atOrAbove is 3, so 2 of the 4 others
// are behind and the share is 0.5.
std::optional<float> LeaderboardSocialStatsProvider::ShareBehind(const LeaderboardScores& board, int stagesWon) {
    if (board.Total < MIN_PLAYERS) return std::nullopt;
    // The page runs from the best down: those at or above the stage count stand before the first one below it.
    int atOrAbove = 0;
    for (const LeaderboardEntry& entry : board.Results) {
        if (entry.Score < stagesWon) break;
        ++atOrAbove;
    }
    // A page that ends before anybody is below cannot tell how many more stand above.
    if (atOrAbove == std::ssize(board.Results) && atOrAbove < board.Total) return std::nullopt;
    // The player is among those at or above.
    const int others = board.Total - 1;
    // The board may hold nobody at this count, so the player is still counted as one: with a Total
    // of 5 and atOrAbove 0, behind is 4 of 4 and not 5 of 4.
    const int behind = std::max(0, board.Total - std::max(1, atOrAbove));
    return std::clamp(static_cast<float>(behind) / static_cast<float>(others), 0.0f, 1.0f);
}

float LeaderboardSocialStatsProvider::GetBetterThanPercentageOfPlayersForWorld(int worldIndex) {
    if (_board) {
        // World indices start at 0 while scores are counts, so index 2 is compared as 3 stages.
        if (const std::optional<float> share = ShareBehind(*_board, worldIndex + 1)) return *share;
    }
    return EstimatedShareOfPlayersBehind(worldIndex);
}

void LeaderboardSocialStatsProvider::OnWake() {
    AService::OnWake();
    AGame::GlobalEventAggregator().Register(this, &LeaderboardSocialStatsProvider::OnRunEnded);
    if (const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed()) {
        sdk->SignedIn.AddListener(this, &LeaderboardSocialStatsProvider::OnSignedIn);
        // Kept so that OnDestroy takes the listener off the same object it was added to.
        _sdk = sdk;
        // A sign-in from before the listener was added is caught up on here.
        if (sdk->IsSignedIn()) Refresh();
    }
}

void LeaderboardSocialStatsProvider::OnDestroy() {
    AGame::GlobalEventAggregator().Unregister(this, &LeaderboardSocialStatsProvider::OnRunEnded);
    if (const Weak<IGameServicesSdk> sdk = _sdk)
        sdk->SignedIn.RemoveListener(this, &LeaderboardSocialStatsProvider::OnSignedIn);
    AService::OnDestroy();
}

void LeaderboardSocialStatsProvider::OnRunEnded(const RunEndedEvent& event) {
    if (event.Run && event.Run->IsWin()) Refresh();
}

void LeaderboardSocialStatsProvider::OnSignedIn() {
    Refresh();
}

Task<> LeaderboardSocialStatsProvider::Refresh() {
    // Holds the service alive while the coroutine is suspended, since members are used after each
    // wait.
    const Ref<LeaderboardSocialStatsProvider> self = this;
    // A call that comes while another is suspended ends here, so exchanges do not overlap.
    if (std::exchange(_refreshing, true)) co_return;
    const Weak<LeaderboardsManager> leaderboards = AGame::TryGetService<LeaderboardsManager>();
    const Weak<WorldManager> world = AGame::TryGetService<WorldManager>();
    const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    if (leaderboards && sdk && sdk->IsSignedIn()) {
        const int stagesWon = world ? world->HighestStageIndexCompleted() + 1 : 0;
        // Sent before the read, so that the page fetched next can already count it; a count of 0
        // is not sent.
        if (stagesWon > 0) co_await leaderboards->AddPlayerScore(_LeaderboardId, stagesWon);
        const auto board = co_await leaderboards->GetScores(_LeaderboardId, {.Offset = 0, .Limit = _PageSize});
        // After a failed read the earlier board stays in use.
        if (board.Sucessfull) _board = board.Value;
    }
    _refreshing = false;
}

}  // namespace Entities
