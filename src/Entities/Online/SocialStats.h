#pragma once

#include <optional>

#include "Entities/Global/SocialStatsProvider.h"
#include "Korrin/GameServices/IGameServicesSdk.h"

namespace Entities {

struct RunEndedEvent;

/// Compares the player with the server's players, by the leaderboard of the highest stage won, which it sends the
/// player's own score to and reads again after every won run and every sign-in. Until it has a board of enough players
/// to tell, offline among them, it gives the game's own estimate.
class LeaderboardSocialStatsProvider final : public AService<ISocialStatsProvider>, public ISocialStatsProvider {
    REFLECTED(LeaderboardSocialStatsProvider);

public:
    /// Fewer players on the board, the player among them, say too little.
    static constexpr int MIN_PLAYERS = 5;

    float GetBetterThanPercentageOfPlayersForWorld(int worldIndex) override;
    /// The share of the board's other players whose best is below the stage count: a page of the board sorted from
    /// the best down, and how many players it has in all.
    static std::optional<float> ShareBehind(const LeaderboardScores& board, int stagesWon);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnRunEnded(const RunEndedEvent& event);
    void OnSignedIn();
    Task<> Refresh();

    std::string _LeaderboardId = "highest-stage";
    int _PageSize = 100;
    std::optional<LeaderboardScores> _board;
    Weak<IGameServicesSdk> _sdk;
    bool _refreshing = false;
};

}  // namespace Entities
