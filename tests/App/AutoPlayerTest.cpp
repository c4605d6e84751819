#include "App/Playtest/AutoPlayer.h"
#include "Entities/GameTest.h"

namespace Entities {
namespace {

using App::AutoPlayer;

using AutoPlayerTest = GameTest;

// The first stage asks for the cards: the keep alone falls.
TEST_F(AutoPlayerTest, TheKeepAloneLosesTheFirstStageAndTheWallIsRecordedAtItsLowest) {
    const Json runs =
        AutoPlayer::PlayRuns(Boot({.Seed = 3}), 1, AutoPlayer::Upgrades::Buy, {}, AutoPlayer::Choices::KeepAlone);
    ASSERT_EQ(runs.Items().size(), 1u);
    const Json& run = runs.Items()[0];
    EXPECT_EQ(run["stage"].AsInt(), 1);
    EXPECT_EQ(run["result"].AsString(), "Loss");
    EXPECT_EQ(run["lowestWall"].AsDouble(), 0);
    EXPECT_EQ(run["damage"].Members().size(), 1u) << "only the keep stood on the wall: " << run["damage"].Dump();
}

// The same seed picks the same cards, so the balance page comes out the same twice.
TEST_F(AutoPlayerTest, PickingAtRandomFollowsTheSeed) {
    const auto play = [this](uint64_t seed) {
        const std::string runs =
            AutoPlayer::PlayRuns(Boot({.Seed = seed}), 1, AutoPlayer::Upgrades::Buy, {}, AutoPlayer::Choices::AtRandom)
                .Dump();
        Quit();
        return runs;
    };
    const std::string first = play(4);
    EXPECT_EQ(play(4), first);
}

}  // namespace
}  // namespace Entities
