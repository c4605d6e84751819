#include <gtest/gtest.h>

#include "Entities/Online/SocialStats.h"

namespace Entities {
namespace {

LeaderboardScores Board(std::vector<double> scores, int total) {
    LeaderboardScores board{.Offset = 0, .Limit = 100, .Total = total};
    for (const double score : scores) board.Results.push_back({.Score = score});
    return board;
}

// The share of the other players whose best is below the player's, from a page of the board sorted from the best down.
TEST(SocialStatsTest, TheShareBehindCountsTheOtherPlayersBelowThePlayersStages) {
    const struct {
        std::vector<double> Scores;
        int Total;
        int Stages;
        std::optional<float> Share;
    } cases[] = {
        {{9, 8, 7, 5, 5, 3, 2, 1, 1, 1}, 10, 5, 5.0f / 9},  // five at or above 5, the player among them
        {{9, 8, 7, 5, 5, 3, 2, 1, 1, 1}, 10, 10, 1.0f},     // the best of all: nobody at or above but the player
        {{9, 8, 7, 5, 5, 3, 2, 1, 1, 1}, 10, 1, 0.0f},      // the first stage: everybody has it
        {{20, 20, 20, 2}, 300, 3, 297.0f / 299},            // the page reaches below: the rest are lower still
        {{20, 20, 20}, 300, 3, std::nullopt},               // a page all above cannot tell about the rest
        {{3, 2, 1, 1}, 4, 2, std::nullopt},                 // too few players to say
    };
    for (const auto& each : cases) {
        const std::optional<float> share =
            LeaderboardSocialStatsProvider::ShareBehind(Board(each.Scores, each.Total), each.Stages);
        ASSERT_EQ(share.has_value(), each.Share.has_value()) << each.Stages;
        if (share) EXPECT_NEAR(*share, *each.Share, 1e-6) << each.Stages << " of " << each.Total;
    }
}

}  // namespace
}  // namespace Entities
