/*
 * Fills the leaderboard window each time it is shown: it hands in the player's completed stages,
 * lists the best rows, then writes the player's own line. OnShow cancels the former Refresh and
 * starts another with a new token. Refresh checks its token after each await, so a run that was
 * replaced stops before it writes over the newer one's texts.
 */
#include "Entities/Online/LeaderboardWindowController.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/GameServices/LeaderboardsManager.h"

namespace Entities {

REFLECT(LeaderboardWindowController, AWindowController) {
    FIELD(_LeaderboardId);
    FIELD(_Count);
    FIELD(_RowsText).Required();
    FIELD(_PlayerText).Required();
    FIELD(_RowLine);
    FIELD(_YouLine);
    FIELD(_Loading);
    FIELD(_Offline);
    FIELD(_Empty);
    FIELD(_NoScore);
}

void LeaderboardWindowController::OnShow() {
    WindowController::OnShow();
    _refreshing.Cancel();
    _refreshing = CancellationSource(DestroyToken());
    Refresh(_refreshing.Token());
}

Task<> LeaderboardWindowController::Refresh(CancellationToken token) {
    _RowsText->SetString(_Loading);
    _PlayerText->SetText({});
    const Weak<AuthenticationManager> authentication = AGame::TryGetService<AuthenticationManager>();
    const Weak<LeaderboardsManager> leaderboards = AGame::TryGetService<LeaderboardsManager>();
    if (!authentication || !authentication->IsSignedIn() || !leaderboards) {
        _RowsText->SetString(_Offline);
        co_return;
    }
    const Weak<WorldManager> world = AGame::TryGetService<WorldManager>();
    // An index of 11 gives a score of 12; an index of -1, or no world service, gives 0, and
    // nothing is handed in.
    const int stages = world ? world->HighestStageIndexCompleted() + 1 : 0;
    // Awaited before the rows are fetched, so that they can already count this score. Its response
    // is not looked at: the list is still loaded when handing in fails.
    if (stages > 0) co_await leaderboards->AddPlayerScore(_LeaderboardId, stages);
    token.ThrowIfCanceled();

    const auto scores = co_await leaderboards->GetScores(_LeaderboardId, {.Offset = 0, .Limit = _Count});
    token.ThrowIfCanceled();
    if (!scores.Sucessfull) {
        _RowsText->SetString(_Offline);
        co_return;
    }
    std::string rows;
    for (const LeaderboardEntry& entry : scores.Value.Results) {
        if (!rows.empty()) rows += '\n';
        // Ranks count from 0, so rank 0 is shown as 1. An entry with no name gets the fallback
        // prefix and the first six characters of its id, or the whole id if it is shorter.
        rows += _RowLine.With("rank", entry.Rank + 1)
                    .With("name", entry.PlayerName.empty() ? std::string(AuthenticationManager::FALLBACK_NAME_PREFIX) +
                                                                 entry.PlayerId.substr(0, 6)
                                                           : entry.PlayerName)
                    .With("score", Math::TruncateToInt64(entry.Score))
                    .ToString();
    }
    if (rows.empty()) {
        _RowsText->SetString(_Empty);
    } else {
        _RowsText->SetText(std::move(rows));
    }

    // Asked for separately, since the player may stand below the rows listed above; those stay on
    // screen if this request fails.
    const auto mine = co_await leaderboards->GetPlayerScore(_LeaderboardId);
    token.ThrowIfCanceled();
    if (!mine.Sucessfull) {
        _PlayerText->SetString(_NoScore);
        co_return;
    }
    _PlayerText->SetString(_YouLine.With("rank", mine.Value.Rank + 1)
                               .With("total", mine.Value.Total)
                               .With("score", Math::TruncateToInt64(mine.Value.Score)));
}

}  // namespace Entities
