#include "App/Playtest/AutoPlayer.h"
#include "App/StandIns/LocalStore.h"
#include "Engine/Time/Clock.h"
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

// A run that has ended stays current through its last screens; its wall is not the next run's lowest.
TEST_F(AutoPlayerTest, EachRunRecordsItsOwnLowestWall) {
    const Json runs = AutoPlayer::PlayRuns(Boot({.Seed = 4}), 3);
    ASSERT_EQ(runs.Items().size(), 3u);
    for (size_t i = 1; i < runs.Items().size(); ++i) {
        const double lowest = runs.Items()[i]["lowestWall"].AsDouble();
        EXPECT_TRUE(lowest == 1 || lowest != runs.Items()[i - 1]["lowestWall"].AsDouble()) << runs.Dump();
    }
}

// In a window wider than the phone, the picture is a column in its middle: the tutorial's hand and the cards are tapped
// where that column shows them, not shifted by the margin beside it.
TEST_F(AutoPlayerTest, ANewPlayerInAWideWindowFollowsTheHandAndTakesTheCards) {
    const Json runs = AutoPlayer::PlayRuns(Launch({.Seed = 3, .Size = {1200, 480}, .NewPlayer = true}), 2);
    ASSERT_EQ(runs.Items().size(), 2u);
    for (const Json& run : runs.Items()) {
        EXPECT_EQ(run["result"].AsString(), "Win") << run.Dump();
        EXPECT_GT(run["damage"].Members().size(), 1u) << "cards were taken: " << run["damage"].Dump();
    }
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

// The player who keeps a finger on Boost picks as the sense player does, but boosts more: the same seed plays out
// otherwise, and both win the first stage.
TEST_F(AutoPlayerTest, HoldingBoostInEveryCrowdChangesTheBattleButNotTheWin) {
    const auto play = [this](AutoPlayer::Boosting boosting) {
        const Json runs =
            AutoPlayer::PlayRuns(Boot({.Seed = 3}), 1, AutoPlayer::Upgrades::Buy, {}, AutoPlayer::Choices::Best,
                                 AutoPlayer::Economy::ShopGifts, StageDiffMode::Normal, boosting);
        Quit();
        return runs;
    };
    const Json sparing = play(AutoPlayer::Boosting::WhenCharged);
    const Json holding = play(AutoPlayer::Boosting::InEveryCrowd);
    EXPECT_EQ(holding.Items().at(0)["result"].AsString(), "Win") << holding.Dump();
    EXPECT_EQ(sparing.Items().at(0)["result"].AsString(), "Win") << sparing.Dump();
    EXPECT_NE(holding.Dump(), sparing.Dump());
}

/// What the ledger put down to a move, for one currency: [in, out], or none.
std::pair<int, int> Moved(const Json& run, std::string_view move, std::string_view currency) {
    const Json* moved = run["ledger"].Find(move);
    const Json* amounts = moved ? moved->Find(currency) : nullptr;
    return amounts ? std::pair(amounts->Items()[0].AsInt(), amounts->Items()[1].AsInt()) : std::pair(0, 0);
}

// The install falls after the morning's session, so the first battle waits for the afternoon's; the battle's energy and
// pay are its own in the ledger, and the video that doubles the pay is counted apart.
TEST_F(AutoPlayerTest, APlayerOfTheWholeEconomyPlaysInSessionsAndCountsWhereTheWalletWent) {
    App::GameDriver& game = Boot({.Seed = 5});
    const DateTime installed = Clock::UtcNow();
    const Json runs = AutoPlayer::PlayRuns(game, 1, AutoPlayer::Upgrades::Buy, {}, AutoPlayer::Choices::Best,
                                           AutoPlayer::Economy::Free);
    ASSERT_EQ(runs.Items().size(), 1u);
    const Json& run = runs.Items()[0];
    EXPECT_EQ(run["result"].AsString(), "Win");
    EXPECT_EQ(run["mode"].AsString(), "Normal");
    const int64_t startedAt = run["endedAt"].AsInt64() - run["seconds"].AsInt();
    EXPECT_GE(startedAt, installed.Ticks() / 10'000'000 + 3600) << "the session of 08:00 was over at noon";
    EXPECT_LT(startedAt, installed.Ticks() / 10'000'000 + 2 * 3600);

    EXPECT_GT(Moved(run, "battles", "Energy").second, 0);
    EXPECT_GT(Moved(run, "battles", "Coins").first, 0);
    EXPECT_GT(Moved(run, "videos", "Coins").first, 0);
    EXPECT_EQ(run["ledger"].Find("gem pack"), nullptr) << "it never pays";
    EXPECT_EQ(Moved(run, "time", "Coins"), std::pair(0, 0)) << "only energy comes back with time";
    for (const Json::Member& move : run["ledger"].Members()) {
        EXPECT_EQ(move.Value.Find("RunCoins"), nullptr) << move.Name << ": a battle's own coins end with it";
    }
}

// The paying player buys the first gem pack once, through the store's sheet, and its gems are counted as the pack's.
TEST_F(AutoPlayerTest, ThePayingPlayerBuysTheFirstGemPackOnce) {
    App::GameDriver& game = Boot({.Seed = 6});
    Json runs;
    for (int run = 0; run < 2; ++run) {
        runs = AutoPlayer::PlayRuns(game, 1, AutoPlayer::Upgrades::Buy, {}, AutoPlayer::Choices::Best,
                                    AutoPlayer::Economy::FirstGemPack);
        if (run == 0) EXPECT_EQ(Moved(runs.Items()[0], "gem pack", "Gems"), std::pair(200, 0)) << "paid twice, once";
    }
    EXPECT_EQ(runs.Items()[0]["ledger"].Find("gem pack"), nullptr);
    const auto transactions = App::LocalStore::Current()->Transactions();
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0].Product, "gems_100");
    EXPECT_EQ(transactions[0].Status, App::LocalStore::Transaction::State::Finished);
}

// Hard mode opens two stages behind the campaign: the hard player goes back to the first one that it has not won.
TEST_F(AutoPlayerTest, TheHardPlayerPlaysTheFirstHardStageNotYetWon) {
    App::GameDriver& game = Boot({.Seed = 7});
    const auto play = [&](StageDiffMode mode) {
        return AutoPlayer::PlayRuns(game, 1, AutoPlayer::Upgrades::Buy, {}, AutoPlayer::Choices::Best,
                                    AutoPlayer::Economy::Free, mode)
            .Items()[0];
    };
    for (int stage = 1; stage <= 3; ++stage) ASSERT_EQ(play(StageDiffMode::Normal)["result"].AsString(), "Win");
    const Json first = play(StageDiffMode::Hard);
    EXPECT_EQ(first["mode"].AsString(), "Hard");
    EXPECT_EQ(first["stage"].AsInt(), 1);
    if (first["result"].AsString() == "Win") {
        // Only the first is open, so it is played again.
        EXPECT_EQ(play(StageDiffMode::Hard)["stage"].AsInt(), 1);
        ASSERT_EQ(play(StageDiffMode::Normal)["stage"].AsInt(), 4);
        EXPECT_EQ(play(StageDiffMode::Hard)["stage"].AsInt(), 2);
    }
}

}  // namespace
}  // namespace Entities
