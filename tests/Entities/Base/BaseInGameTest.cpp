/*
 * Plays the buildings of the base through whole hours and days by moving the clock, and checks
 * construction, upgrades, the mine's slots, the hearth's offline earnings, paid and video skips,
 * and the windows that show them. Test content can replace the map's buildings but has to be added
 * before Boot. After the clock moves, the game needs a moment of play before timers take effect,
 * which Pass and ComeBackAfter provide. Modules are fetched from their building asset again after
 * a restart, because the game has then loaded its state anew.
 */
#include <filesystem>

#include "App/Playtest/GameState.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/Button.h"
#include "Entities/Base/BuildingEvents.h"
#include "Entities/Base/BuildingRequirements.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Entities/Base/Modules/CurrencyGeneratorModule.h"
#include "Entities/Base/Modules/OfflineEarningsModule.h"
#include "Entities/Base/Modules/SkipGenerationModules.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Entities/Base/Views/CurrencyGeneratorViews.h"
#include "Entities/GameTest.h"
#include "Entities/LoggedEvent.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Saving/Storage/SaveWriter.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

BuildingDefinition& Building(const std::string& name) {
    return *Assets::Load<BuildingDefinition>("Base/Buildings/" + name);
}

// The building must have a module of this type, since the result is dereferenced without a check.
template <class T>
T& ModuleOf(const std::string& building) {
    return *Building(building).TryGetBuildingModule<T>();
}

int Balance(const std::string& currency) {
    return AGame::Service<ICurrencyManager>()
        ->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>("Currencies/" + currency))
        ->Value();
}

class BaseInGameTest : public GameTest {
public:
    // For time that passes while the game runs. The second of play after the jump lets the timers
    // refresh; without it a finished timer would not yet have had its effect.
    void Pass(TimeSpan time) {
        Clock::Skip(time);
        Play().Wait(1);
    }
    /// Builds it for nothing, and lets the construction finish.
    void Construct(const std::string& building) {
        // The argument false starts the construction without charging for it. A failed ASSERT
        // leaves just this helper, not the test that called it.
        ASSERT_TRUE(ModuleOf<ConstructionModule>(building).TryStartConstruction(false));
        Pass(TimeSpan::FromMinutes(6));
        ASSERT_EQ(ModuleOf<ConstructionModule>(building).CurrentState(), ConstructionState::Constructed);
    }
    /// After time away: the menu may greet the player with a window, which these tests leave be.
    void ComeBackAfter(TimeSpan time) {
        // The clock moves between going to the background and the new start, so the whole span
        // counts as absence and is caught up while loading. The wait is for the map's service and
        // its unlocking, because after a restart the service may not be there yet.
        Play().Background();
        Clock::Skip(time);
        Play().Restart();
        ASSERT_TRUE(Play().RunUntil([] {
            const auto map = AGame::Service<MapBuildingManager>();
            return map && map->IsUnlocked();
        }));
    }
    TimeSpan RemainingOn(const std::string& timerID) {
        // A new handler with the same ID reads the timer that the building started, so the test
        // needs no access to the module's own handler.
        const auto timer = New<TimerHandler>(timerID);
        timer->Enable();
        return timer->GetRemainingTimeSpan();
    }
};

TEST_F(BaseInGameTest, AConstructionWhoseTimerIsLostIsFinishedAtTheNextStart) {
    bool loseTimers = false;
    // The hook holds the flag by reference and runs ahead of a launch: on the first the flag is
    // still false, on the restart it is true and the timers' file is removed.
    Boot({.BeforeLaunch = [&] {
        if (loseTimers) std::filesystem::remove(Play().SaveDirectory() / "casy.dat");
    }});
    ASSERT_TRUE(ModuleOf<ConstructionModule>("Mine").TryStartConstruction(true));
    // The mine costs 60 of the 100 starting coins.
    EXPECT_EQ(Balance("Coins"), 40);
    Play().Wait(1);
    // The timers are due for their file within a second; the writer's thread puts it on the disk when it can.
    SaveWriter::Instance().Flush();
    // Had the file not been written yet, removing it would change nothing and the test would pass
    // without losing a timer.
    ASSERT_TRUE(std::filesystem::exists(Play().SaveDirectory() / "casy.dat"));
    loseTimers = true;
    Restart();
    // The building's own save still says that construction was under way, but no timer is left to
    // end it. The start completes it, with the usual results of a completion: level 1 and the
    // first cart.
    EXPECT_EQ(ModuleOf<ConstructionModule>("Mine").CurrentState(), ConstructionState::Constructed);
    EXPECT_EQ(ModuleOf<UpgradingModule>("Mine").CurrentLevel(), 1);
    EXPECT_EQ(ModuleOf<CurrencyGeneratorModule>("Mine").GeneratedStorageCount(), 1) << "the first cart is granted";
}

// An announcement that names no building is still reported, for an unknown one, and the missing building is an error.
TEST_F(BaseInGameTest, AnAnnouncementWithoutItsBuildingIsReportedForAnUnknownOne) {
    Boot();
    // The event carries a null building and 2 expired slots; the slot count has to reach the log
    // although the building cannot be named.
    AGame::GlobalEventAggregator().Trigger(CurrencyGeneratorExpiredEvent{{nullptr}, 2});
    EXPECT_THAT(LoggedEvent(Play(), "currency_generator_expired"),
                testing::HasSubstr(R"("building_id":"unknown","slots_expired":2)"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Building is null in GetBuildingIdParam")));
}

TEST_F(BaseInGameTest, AConstructionAsksForAttentionOnlyWhileItIsReadyAndAffordable) {
    Boot();
    auto& mine = ModuleOf<ConstructionModule>("Mine");
    const auto coins = Assets::Load<ABaseCurrencyDefinition>("Currencies/Coins");
    EXPECT_EQ(mine.CurrentState(), ConstructionState::ReadyForConstruction);
    EXPECT_TRUE(mine.IsNotificationEnabled());
    // One coin below the price: the notification goes, and a paid start is refused without
    // changing the state. Exactly 60 is enough again.
    AGame::Service<ICurrencyManager>()->SetCurrency({coins, 59});
    EXPECT_FALSE(mine.IsNotificationEnabled()) << "60 coins are wanted";
    EXPECT_FALSE(mine.TryStartConstruction(true));
    EXPECT_EQ(mine.CurrentState(), ConstructionState::ReadyForConstruction);
    AGame::Service<ICurrencyManager>()->SetCurrency({coins, 60});
    EXPECT_TRUE(mine.IsNotificationEnabled());

    EXPECT_TRUE(mine.TryStartConstruction(true));
    EXPECT_EQ(Balance("Coins"), 0);
    // There is no money left and the mine is no longer ready, and either is reason enough for the
    // notification to go.
    EXPECT_FALSE(mine.IsNotificationEnabled());
    EXPECT_THAT(LoggedEvent(Play(), "building_upgrade_started"),
                testing::AllOf(testing::HasSubstr(R"("building_id":"coin_mine","level":1)"),
                               testing::HasSubstr(R"("coins_spent":60)")));
    // A start that charges nothing still reports the construction's price as the price of its first level.
    AGame::Service<ICurrencyManager>()->SetCurrency({coins, 0});
    EXPECT_TRUE(ModuleOf<ConstructionModule>("Hearth").TryStartConstruction(false));
    EXPECT_EQ(Balance("Coins"), 0);
    EXPECT_THAT(LoggedEvent(Play(), "building_upgrade_started"),
                testing::AllOf(testing::HasSubstr(R"("building_id":"hearth","level":1)"),
                               testing::HasSubstr(R"("coins_spent":40)")));
    EXPECT_EQ(ModuleOf<ConstructionModule>("Hall").CurrentState(), ConstructionState::Constructed)
        << "the great hall stands from the start";
    // The mine and the hearth are both under construction by now and add nothing to the total
    // until they are finished.
    EXPECT_EQ(AGame::Service<MapBuildingManager>()->GetTotalBuildingLevel(), 3)
        << "the great hall, the wall and the bestiary";
}

TEST_F(BaseInGameTest, TheHearthStartsHalfFullCatchesUpAfterAnAbsenceAndStopsWhenFull) {
    Boot();
    Construct("Hearth");
    auto& hearth = ModuleOf<OfflineEarningsModule>("Hearth");
    // The first start gave four of the eight hours in advance, at the 10 coins an hour of an unbuilt hearth.
    EXPECT_EQ(hearth.GeneratedIntervals(), 4);
    // Four intervals of 10 coins, fixed at the rate of the time they were given; the finished
    // construction does not raise them afterwards.
    EXPECT_EQ(hearth.TryGetDataForRewardEntry(*hearth.Rewards()[0]).CurrentAmount, 40);
    // The store holds eight hours and four were given, so four remain, less the six minutes that
    // Construct let pass. The bounds leave room for that and for the seconds of play.
    const TimeSpan full = RemainingOn("Hearth_OfflineEarnings_GenFull");
    EXPECT_GT(full, TimeSpan::FromHours(4) - TimeSpan::FromMinutes(7));
    EXPECT_LE(full, TimeSpan::FromHours(4) + TimeSpan::FromSeconds(1));

    ComeBackAfter(TimeSpan::FromHours(3));
    auto& again = ModuleOf<OfflineEarningsModule>("Hearth");
    // Three hours away add three intervals, 4 + 3 = 7. At level 1 an hour is worth 20 coins, so
    // the amount is 40 + 3 x 20 = 100.
    EXPECT_EQ(again.GeneratedIntervals(), 7);
    EXPECT_EQ(again.TryGetDataForRewardEntry(*again.Rewards()[0]).CurrentAmount, 100);
    EXPECT_GT(RemainingOn("Hearth_OfflineEarnings_GenInterval"), TimeSpan());

    ComeBackAfter(TimeSpan::FromDays(7));
    auto& week = ModuleOf<OfflineEarningsModule>("Hearth");
    EXPECT_TRUE(week.IsAllGenerated());
    // A week has room for just one more interval, which brings the store to its limit of 8 and the
    // amount to 100 + 20 = 120.
    EXPECT_EQ(week.GeneratedIntervals(), 8);
    EXPECT_EQ(week.TryGetDataForRewardEntry(*week.Rewards()[0]).CurrentAmount, 120);
}

TEST_F(BaseInGameTest, AHearthThatFilledWithNothingToPayStartsAgainInsteadOfWaitingForever) {
    // Its coins start at level 1, and it is never built, so a week fills it with nothing.
    AddContent("Test/Cold", R"(assets:
  Hearth: !BuildingDefinition
    UniqueID: ColdHearth
    BuildingModules:
      - !ConstructionModule {ConstructionCost: [{Currency: Currencies/Coins, Amount: 100000}]}
      - !UpgradingModule {}
      - !OfflineEarningsModule
        Rewards: [!CurrencyOfflineEarningsEntry {Id: coins, UnlockedAtLevel: 1, CurrencyDefinition: Currencies/Coins,
                                                 AmountPerIntervalConfig: !LinearFunction {A: 10, B: 10}}]
)");
    // Replaces the map's service with one that knows this building alone.
    AddContent("Services/Base", R"(components:
  - !MapBuildingManager {DataVariable: Saves/Progress/Base, Config: Base/Buildings/Map, BuildingPresets: [Test/Cold/Hearth]}
)");
    Boot();
    auto& hearth = *Assets::Load<BuildingDefinition>("Test/Cold/Hearth")->TryGetBuildingModule<OfflineEarningsModule>();
    // The advance of the first start counts intervals even though none of them is worth a coin at
    // level 0.
    EXPECT_EQ(hearth.GeneratedIntervals(), 4);
    Pass(TimeSpan::FromDays(7));
    // A full store stops gathering until it is claimed, and a claim with nothing to pay is
    // refused, so the two together would hold it full for good. Starting over at 0 breaks that
    // circle.
    EXPECT_FALSE(hearth.IsAllGenerated());
    EXPECT_EQ(hearth.GeneratedIntervals(), 0);
    Pass(TimeSpan::FromHours(3));
    EXPECT_EQ(hearth.GeneratedIntervals(), 3) << "it gathers again";
    EXPECT_FALSE(hearth.Claim()) << "there is still nothing to pay";
    // The refused claim must not empty the store either, or the three hours would be lost.
    EXPECT_EQ(hearth.GeneratedIntervals(), 3) << "a store that is not full keeps gathering";
}

TEST_F(BaseInGameTest, TheHearthPaysItsStoreOnceAndStartsEmpty) {
    Boot();
    Construct("Hearth");
    Pass(TimeSpan::FromHours(2));
    auto& hearth = ModuleOf<OfflineEarningsModule>("Hearth");
    // The four advance hours and the two that just passed.
    ASSERT_EQ(hearth.GeneratedIntervals(), 6);
    const int coins = Balance("Coins");
    // Claim opens a window, and the coins are looked for once the player has pressed Collect in
    // it.
    EXPECT_TRUE(hearth.Claim());
    Play().WaitFor("Claim");
    Play().Tap("Collect");
    Play().Wait(1);
    // Four advance hours at 10 coins and two at 20 make 40 + 40 = 80.
    EXPECT_EQ(Balance("Coins"), coins + 80);
    EXPECT_EQ(hearth.GeneratedIntervals(), 0);
    // With the store at 0 a second claim is refused, so the same earnings cannot be paid twice.
    EXPECT_FALSE(hearth.Claim());
    EXPECT_EQ(Balance("Coins"), coins + 80);
    EXPECT_THAT(LoggedEvent(Play(), "offline_earnings_claimed"), testing::HasSubstr(R"("building_id":"hearth")"));
}

TEST_F(BaseInGameTest, TheGemSkipCostsAGemForEachStartedHalfHourAndStopsAtItsDailyLimit) {
    Boot();
    Construct("Mine");
    auto& generator = ModuleOf<CurrencyGeneratorModule>("Mine");
    auto& skip = ModuleOf<SkipGenerationWithCurrencyModule>("Mine");
    ASSERT_TRUE(generator.IsGenerationInProgress());
    // Remaining times with the price expected for each: 31 minutes have begun a second half hour
    // and cost 2, while 29:59 and 10 seconds lie within one and cost 1. They run from long to
    // short because the clock is moved forward from one to the next.
    const std::pair<TimeSpan, int> prices[] = {{TimeSpan::FromMinutes(31), 2},
                                               {TimeSpan::FromMinutes(30) - TimeSpan::FromSeconds(1), 1},
                                               {TimeSpan::FromSeconds(10), 1}};
    for (const auto& [left, price] : prices) {
        // Moves the clock so that exactly the wanted time is left: with 50 minutes remaining and
        // 31 wanted it jumps 19.
        Clock::Skip(generator.RemainingGenerationTime() - left);
        EXPECT_EQ(skip.FinishNowForCurrencyAmount().Value(), price) << left.ToString();
    }

    const int slots = generator.GeneratedStorageCount();
    for (int used = 0; used < skip.FinishNowCount(); ++used) {
        ASSERT_TRUE(skip.IsSkipAvailable());
        const int gems = Balance("Gems");
        skip.TrySkipNow();
        Play().Wait(1);
        // One skip fills one slot. The price depends on the time left in the running cycle, so the
        // gems merely have to become fewer.
        EXPECT_EQ(generator.GeneratedStorageCount(), slots + used + 1);
        EXPECT_LT(Balance("Gems"), gems);
    }
    EXPECT_FALSE(skip.IsSkipAvailable());
    // Some currency is named as spent when the skip is paid for; the video skip's report has no
    // such field.
    EXPECT_THAT(LoggedEvent(Play(), "currency_generator_skipped"), testing::HasSubstr("_spent"));
    const int gems = Balance("Gems");
    // Called in spite of the limit, to show that the module itself refuses and does not rely on a
    // hidden button.
    skip.TrySkipNow();
    Play().Wait(1);
    EXPECT_EQ(Balance("Gems"), gems) << "a skip over the limit is not sold";
    EXPECT_EQ(generator.GeneratedStorageCount(), slots + skip.FinishNowCount());
    EXPECT_EQ(skip.Data()->SkipsUsed(), skip.FinishNowCount()) << "kept in the building's saved data";

    // The count starts again at the next local midnight.
    Pass(Clock::Today() + TimeSpan::FromDays(1) - Clock::Now() + TimeSpan::FromSeconds(1));
    // At 15:00 the jump above is nine hours and one second, which lands just after midnight.
    // Without the extra second it would end on the boundary itself.
    EXPECT_EQ(skip.SkipsUsed(), 0);
}

TEST_F(BaseInGameTest, AWatchedVideoSkipsOnceTheLimitIsReachedAndASlotThatIsNotThereIsNotPaid) {
    Boot();
    Construct("Mine");
    auto& generator = ModuleOf<CurrencyGeneratorModule>("Mine");
    auto& video = ModuleOf<SkipGenerationWithAdModule>("Mine");
    video.TrySkipNow();
    Play().Wait(1);
    // The limit is one video, and the first has used it.
    EXPECT_FALSE(video.IsSkipAvailable());
    EXPECT_EQ(generator.GeneratedStorageCount(), 2);
    // The view offers no more videos, but one that was already watched still counts.
    video.TrySkipNow();
    Play().Wait(1);
    EXPECT_EQ(generator.GeneratedStorageCount(), 3);
    const std::string skipped = LoggedEvent(Play(), "currency_generator_skipped");
    EXPECT_THAT(skipped, testing::HasSubstr(R"("building_id":"coin_mine")"));
    EXPECT_THAT(skipped, testing::Not(testing::HasSubstr("_spent"))) << "a video costs nothing";

    const int coins = Balance("Coins");
    // With three slots the valid indices are 0 to 2, so 3 is one past the end. Both refusals leave
    // the store as it was.
    EXPECT_FALSE(generator.TryClaimReward(3));
    EXPECT_FALSE(generator.TryClaimReward(-1));
    EXPECT_EQ(generator.GeneratedStorageCount(), 3);
    EXPECT_TRUE(generator.TryClaimReward(2));
    Play().Wait(2);
    EXPECT_EQ(generator.GeneratedStorageCount(), 2);
    // One slot at level 1 is worth 25 coins.
    EXPECT_EQ(Balance("Coins"), coins + 25);
}

TEST_F(BaseInGameTest, AnUpgradeNeedsANextStepAndItsFinishReportsTheSecondsBesideTheMinutesLeft) {
    Boot();
    auto& hearth = ModuleOf<UpgradingModule>("Hearth");
    // The hearth has not been built, and a building gets level 1 from its construction, not from
    // an upgrade.
    EXPECT_EQ(hearth.CurrentLevel(), 0);
    EXPECT_FALSE(hearth.TryStartUpgrade(false)) << "nothing to build on at level 0";
    EXPECT_FALSE(hearth.IsUpgradeInProgress());

    auto& hall = ModuleOf<UpgradingModule>("Hall");
    ASSERT_EQ(hall.CurrentLevel(), 1);
    ASSERT_TRUE(hall.TryStartUpgrade(false));
    Clock::Skip(TimeSpan::FromSeconds(80));
    // The upgrade takes 30 minutes; 80 seconds later 1720 seconds are left, which is 28 minutes
    // and 40 seconds. The price is a gem for each whole minute, so the 40 seconds are free.
    EXPECT_EQ(hall.CurrentSkipCost().Value(), 28) << "28 minutes and 40 seconds left";
    ASSERT_TRUE(hall.TrySkipUpgrade());
    EXPECT_EQ(hall.CurrentLevel(), 1) << "the finish lands when the timers next refresh";
    Play().Wait(1);
    EXPECT_EQ(hall.CurrentLevel(), 2);
    // The 28 gems come off a starting balance of 30.
    EXPECT_EQ(Balance("Gems"), 2);
    const std::string logged = LoggedEvent(Play(), "building_upgrade_finish_now");
    // This is the remainder after the whole minutes, 40, and not the total of 1720 seconds.
    EXPECT_THAT(logged, testing::HasSubstr(R"("seconds_remaining":40)"));

    ASSERT_TRUE(hall.TryStartUpgrade(false));
    Pass(TimeSpan::FromHours(3));
    EXPECT_EQ(hall.CurrentLevel(), 3);
    EXPECT_TRUE(hall.IsMaxLevel());
    EXPECT_FALSE(hall.TryStartUpgrade(false)) << "nothing beyond the top";
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

// The hall's first upgrade asks for stage index 3: it opens once that stage is the next one to play.
TEST_F(BaseInGameTest, AnUpgradeOpensWhenItsStageIsTheNextToPlayAndIsPaidWhenItStarts) {
    Boot();
    auto& hall = ModuleOf<UpgradingModule>("Hall");
    WorldManager& world = *AGame::Service<WorldManager>();
    AGame::Service<ICurrencyManager>()->SetCurrency(
        {Assets::Load<ABaseCurrencyDefinition>("Currencies/Coins"), 2000.0});
    ASSERT_EQ(hall.CurrentLevel(), 1);

    // With index 1 completed the next stage is 2, one short of the 3 that is asked for. The coins
    // would suffice, so the refusals come from the stage alone, and a refused start takes nothing.
    world.SetHighestStageIndexCompleted(1);
    EXPECT_FALSE(hall.IsNextLevelUpgradeAvailable());
    EXPECT_FALSE(hall.CanUpgrade());
    EXPECT_FALSE(hall.TryStartUpgrade(true));
    EXPECT_EQ(Balance("Coins"), 2000);

    // With index 2 completed the next stage is 3, which meets the requirement without that stage
    // having been played.
    world.SetHighestStageIndexCompleted(2);
    EXPECT_TRUE(hall.IsNextLevelUpgradeAvailable());
    EXPECT_TRUE(hall.CanUpgrade());
    ASSERT_TRUE(hall.TryStartUpgrade(true));
    // The upgrade costs 1500 of the 2000 coins, taken at the start and not at the finish.
    EXPECT_EQ(Balance("Coins"), 500);
    EXPECT_TRUE(hall.IsUpgradeInProgress());
    // This answer looks at the next level's requirement and stays true during the upgrade.
    // IsUpgradingAvailable also takes the running upgrade into account, so the two must not be
    // swapped.
    EXPECT_TRUE(hall.IsNextLevelUpgradeAvailable());
    EXPECT_FALSE(hall.IsUpgradingAvailable()) << "one upgrade at a time";
    EXPECT_FALSE(hall.TryStartUpgrade(true));
    EXPECT_EQ(Balance("Coins"), 500);
    // The level reported is the one being built, not the current one.
    EXPECT_THAT(LoggedEvent(Play(), "building_upgrade_started"), testing::HasSubstr(R"("level":2)"));
}

TEST_F(BaseInGameTest, ModulesWithoutTheSiblingThatTheyNeedSayItAndStayIdle) {
    // The shed lacks both a construction module and a generator, so the requirement and the video
    // skip each miss the module they depend on.
    AddContent("Test/Lonely", R"(assets:
  Shed: !BuildingDefinition {UniqueID: Shed, BuildingModules: [!UpgradingModule {}, !SkipGenerationWithAdModule {}]}
  Built: !SharedRequirementDefinition {Requirement: !BuildingUnlockedRequirement {BuildingDefinition: Test/Lonely/Shed}}
  Mine: !SharedRequirementDefinition {Requirement: !BuildingUnlockedRequirement {BuildingDefinition: Base/Buildings/Mine}}
)");
    Boot();
    // Unlocked does not mean built: the mine meets this while it is merely ready for construction.
    EXPECT_TRUE(Assets::Load<SharedRequirementDefinition>("Test/Lonely/Mine")->Requirement()->Evaluate())
        << "ready to be built";
    EXPECT_FALSE(Assets::Load<SharedRequirementDefinition>("Test/Lonely/Built")->Requirement()->Evaluate());

    BuildingDefinition& shed = *Assets::Load<BuildingDefinition>("Test/Lonely/Shed");
    // The shed is not on the map, so nothing has initialized it yet; the test does so with data
    // from the map's store and ends it with Terminate.
    shed.Initialize(AGame::Service<MapBuildingManager>()->Data().GetOrCreateData(shed));
    auto& skip = *shed.TryGetBuildingModule<SkipGenerationWithAdModule>();
    EXPECT_FALSE(skip.IsSkipAvailable());
    // Must return without harm although there is no generator to skip.
    skip.TrySkipNow();
    shed.Terminate();
    // A superset match, because further errors may be logged beside these two.
    EXPECT_THAT(TakeErrors(), testing::IsSupersetOf({testing::HasSubstr("has no ConstructionModule"),
                                                     testing::HasSubstr("needs a CurrencyGeneratorModule")}));
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

TEST_F(BaseInGameTest, AGeneratorGrantsItsFirstSlotsOnceAndCatchesUpAsFarAsItsStoreAndLimitAllow) {
    // Writes one building as text, with the second argument pasted into the generator's settings.
    // It builds itself, so its generator is at work from the first start.
    const auto mine = [](const std::string& id, const std::string& generator) {
        return "  " + id + ": !BuildingDefinition {UniqueID: " + id +
               ", BuildingModules: [!ConstructionModule {AutoConstructionWhenUnlocked: true}, !UpgradingModule {}, "
               "!CurrencyGeneratorModule {CurrencyAmount: {Currency: Currencies/Coins, Increments: [{Amount: 1}]}, " +
               generator + "}]}\n";
    };
    // Four mines that make a slot an hour and differ in one thing each: a limit on catching up, no
    // such limit, no slots granted at first, and more slots granted than the store can hold.
    AddContent(
        "Test/Mines",
        "assets:\n" +
            mine("Limited", "LimitBackgroundGeneration: true, Upgrades: [{GenerationTime: 3600, StorageLimit: 5}]") +
            mine("Unlimited", "Upgrades: [{GenerationTime: 3600, StorageLimit: 5}]") +
            mine("Empty", "InitialGeneratedSlotsCount: 0, Upgrades: [{GenerationTime: 3600, StorageLimit: 5}]") +
            mine("Generous", "InitialGeneratedSlotsCount: 5, Upgrades: [{GenerationTime: 3600, StorageLimit: 3}]"));
    AddContent("Services/Base", R"(components:
  - !MapBuildingManager
    DataVariable: Saves/Progress/Base
    Config: Base/Buildings/Map
    BuildingPresets: [Test/Mines/Limited, Test/Mines/Unlimited, Test/Mines/Empty, Test/Mines/Generous]
)");
    Boot();
    const auto generator = [](const std::string& name) -> CurrencyGeneratorModule& {
        return *Assets::Load<BuildingDefinition>("Test/Mines/" + name)->TryGetBuildingModule<CurrencyGeneratorModule>();
    };
    EXPECT_EQ(generator("Limited").GeneratedStorageCount(), 1);
    EXPECT_TRUE(generator("Limited").IsGenerationInProgress());
    EXPECT_EQ(generator("Empty").GeneratedStorageCount(), 1) << "less than a cycle since the start still fills one";
    // Five slots are granted but the store holds 3, so the grant is cut to the limit.
    EXPECT_EQ(generator("Generous").GeneratedStorageCount(), 3);
    EXPECT_FALSE(generator("Generous").IsGenerationInProgress()) << "a full store waits for its claim";

    // Ten hours are worth ten cycles. The limited mine gains three, 1 + 3 = 4, and has room to go
    // on; the other would reach 11, is cut to its storage of 5 and stops.
    ComeBackAfter(TimeSpan::FromHours(10));
    EXPECT_EQ(generator("Limited").GeneratedStorageCount(), 4) << "three at most while away";
    EXPECT_TRUE(generator("Limited").IsGenerationInProgress());
    EXPECT_EQ(generator("Unlimited").GeneratedStorageCount(), 5);
    EXPECT_FALSE(generator("Unlimited").IsGenerationInProgress());

    // A claim from a full store starts a whole new cycle from the claim.
    ASSERT_TRUE(generator("Unlimited").TryClaimReward(0));
    EXPECT_EQ(generator("Unlimited").GeneratedStorageCount(), 4);
    // The hours that passed while the store was full are not credited, so close to a full hour is
    // left and not a part of one.
    const TimeSpan left = generator("Unlimited").RemainingGenerationTime();
    EXPECT_GT(left, TimeSpan::FromMinutes(59));
    EXPECT_LE(left, TimeSpan::FromHours(1));
}

// Unlocking and building are one step for a building that builds itself; what hears of it hears the completion first.
TEST_F(BaseInGameTest, ABuildingThatBuildsItselfStandsOnItsFirstStartAndIsLeftAloneOnTheNext) {
    AddContent("Test/Self", R"(assets:
  Tent: !BuildingDefinition {UniqueID: Tent, BuildingModules: [!ConstructionModule {AutoConstructionWhenUnlocked: true}]}
)");
    Boot();
    BuildingDefinition& building = *Assets::Load<BuildingDefinition>("Test/Self/Tent");
    auto& construction = *building.TryGetBuildingModule<ConstructionModule>();
    std::vector<std::string> heard;
    // Called ahead of both initializations, because the signals are raised inside Initialize and a
    // later listener would miss them.
    const auto listen = [&] {
        construction.OnConstructionCompleted.AddListener(&construction, [&] { heard.push_back("completed"); });
        construction.OnUnlocked.AddListener(&construction, [&] { heard.push_back("unlocked"); });
        construction.StateChanged.AddListener(&construction, [&] { heard.push_back("changed"); });
    };
    // Both initializations get this same data, which makes the second behave like the next start
    // of the game with the state of the first.
    MainBuildingData& data = AGame::Service<MapBuildingManager>()->Data().GetOrCreateData(building);
    listen();
    building.Initialize(data);
    EXPECT_EQ(construction.CurrentState(), ConstructionState::Constructed);
    EXPECT_THAT(heard, testing::ElementsAre("completed", "unlocked", "changed"));
    EXPECT_FALSE(construction.TimerId().empty()) << "a building unlocked in this start goes on to its timer";
    building.Terminate();

    heard.clear();
    listen();
    building.Initialize(data);
    EXPECT_EQ(construction.CurrentState(), ConstructionState::Constructed);
    // Loading a finished building must not announce it again, or whatever rewards or reports a
    // completion would do so at every start.
    EXPECT_THAT(heard, testing::IsEmpty());
    EXPECT_EQ(construction.TimerId(), "") << "a standing building makes no timer";
    building.Terminate();
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

// The slots of one catch-up are stamped with the time of that update, not spread over the cycles that made them.
TEST_F(BaseInGameTest, SlotsFilledTogetherExpireTogether) {
    // A slot takes an hour to make and lasts three, and the store holds three of them.
    AddContent("Test/Fading", R"(assets:
  Mine: !BuildingDefinition
    UniqueID: Fading
    BuildingModules:
      - !ConstructionModule {AutoConstructionWhenUnlocked: true}
      - !UpgradingModule {}
      - !CurrencyGeneratorModule
        CurrencyAmount: {Currency: Currencies/Coins, Increments: [{Amount: 1}]}
        HasExpiration: true
        ExpirationTime: 10800
        Upgrades: [{GenerationTime: 3600, StorageLimit: 3}]
)");
    // The analytics module is listed here as well, since this content replaces the service's usual
    // parts and the expiry is looked for in the log.
    AddContent("Services/Base", R"(components:
  - !MapBuildingManager {DataVariable: Saves/Progress/Base, Config: Base/Buildings/Map, BuildingPresets: [Test/Fading/Mine]}
  - !BuildingManagerAnalyticsModule {}
)");
    Boot();
    const auto generator = [] {
        return Assets::Load<BuildingDefinition>("Test/Fading/Mine")->TryGetBuildingModule<CurrencyGeneratorModule>();
    };
    ASSERT_EQ(generator()->GeneratedStorageCount(), 1);
    // Call the first start hour 0, when the granted slot is stamped. The return at hour 2 adds two
    // slots, both stamped with hour 2 although one of them was due at hour 1.
    ComeBackAfter(TimeSpan::FromHours(2));
    ASSERT_EQ(generator()->GeneratedStorageCount(), 3) << "two slots caught up, and the store is full";

    // Hour 3:01: the granted slot has passed its three hours. That makes room, and a new cycle
    // begins.
    Pass(TimeSpan::FromMinutes(61));
    EXPECT_EQ(generator()->GeneratedStorageCount(), 2) << "the first slot is three hours old";
    EXPECT_THAT(LoggedEvent(Play(), "currency_generator_expired"), testing::HasSubstr(R"("slots_expired":1)"));
    // Hour 4:01: the new cycle has filled a slot. Had the caught-up slots been stamped by their
    // cycles, the one from hour 1 would be gone by now and the count would be 2.
    Pass(TimeSpan::FromHours(1));
    EXPECT_EQ(generator()->GeneratedStorageCount(), 3) << "a whole cycle since the store had room";
    // Just before hour 5 both slots from hour 2 are still there; two minutes later both are gone
    // and the slot from hour 4 remains.
    Pass(TimeSpan::FromMinutes(58));
    EXPECT_EQ(generator()->GeneratedStorageCount(), 3);
    Pass(TimeSpan::FromMinutes(2));
    EXPECT_EQ(generator()->GeneratedStorageCount(), 1) << "the two caught-up slots go at once";
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

// A slot stores when it filled, not what it was worth: the claim pays the level that the mine has then.
TEST_F(BaseInGameTest, ASlotFilledBeforeALevelUpPaysTheNewLevel) {
    // The amount grows by 25 a level, 25 at level 1 and 50 at level 2, and the upgrade takes one
    // minute.
    AddContent("Test/Rising", R"(assets:
  Mine: !BuildingDefinition
    UniqueID: Rising
    BuildingModules:
      - !ConstructionModule {AutoConstructionWhenUnlocked: true}
      - !UpgradingModule
        UpgradingConfig: !PredefinedUpgradingConfig {UpgradeEntries: [{BuildTime: "00:01:00"}]}
      - !CurrencyGeneratorModule
        CurrencyAmount: {Currency: Currencies/Coins, Increments: [{Amount: 25}]}
        Upgrades: [{GenerationTime: 3600, StorageLimit: 3}]
)");
    AddContent("Services/Base", R"(components:
  - !MapBuildingManager {DataVariable: Saves/Progress/Base, Config: Base/Buildings/Map, BuildingPresets: [Test/Rising/Mine]}
)");
    Boot();
    BuildingDefinition& mine = *Assets::Load<BuildingDefinition>("Test/Rising/Mine");
    auto& generator = *mine.TryGetBuildingModule<CurrencyGeneratorModule>();
    ASSERT_EQ(generator.GeneratedStorageCount(), 1);
    ASSERT_TRUE(mine.TryGetBuildingModule<UpgradingModule>()->TryStartUpgrade(false));
    // Two minutes finish the upgrade but are far from the hour that a new slot takes, so the slot
    // claimed below is the one from level 1.
    Pass(TimeSpan::FromMinutes(2));
    ASSERT_EQ(mine.TryGetBuildingModule<UpgradingModule>()->CurrentLevel(), 2);
    const int coins = Balance("Coins");
    ASSERT_TRUE(generator.TryClaimReward(0));
    Play().Wait(2);
    // The old slot pays 50, the amount of level 2, instead of the 25 it would have paid when it
    // filled.
    EXPECT_EQ(Balance("Coins"), coins + 50);
}

// Each building on the map opens a window whose parts are those of its own modules: no part looks for a module that
// the building lacks, and each window shows what only its building has.
TEST_F(BaseInGameTest, EachBuildingsWindowShowsThePartsOfItsOwnModules) {
    Boot();
    // The hall and the wall need no construction, as they stand from the start.
    for (const char* building : {"Mine", "Hearth"}) Construct(building);
    // Drops the warnings of the start and the constructions, so the check at the end concerns the
    // windows alone.
    TakeWarnings();
    Play().Tap("Base");
    // For each building, the window that its tap opens, the buttons that must show in it and those
    // that belong to other buildings.
    struct Case {
        std::string building, window;
        std::vector<std::string> buttons, absent;
    };
    for (const Case& c : std::vector<Case>{
             {"Mine", "MineWindow", {"ClaimAll", "DigNow", "WatchToDig"}, {"Gather", "Open"}},
             {"Hearth", "HearthWindow", {"Gather"}, {"ClaimAll", "DigNow", "Open"}},
             {"Hall", "BuildingWindow", {"Open"}, {"ClaimAll", "Gather"}},
             {"Wall", "BuildingWindow", {"Open"}, {"ClaimAll", "Gather"}},
         }) {
        SCOPED_TRACE(c.building);
        Play().WaitFor(c.building + "/Face");
        Play().Tap(c.building + "/Face");
        Play().WaitFor(c.window);
        Play().Wait(0.5);
        const auto shown = [](const std::string& button) {
            // Reads the buttons from the state of the game as it is shown, afresh at each call,
            // and compares whole names, so "Open" would not match a longer name.
            const Engine::Json buttons = App::GameState::Field("buttons");
            return std::ranges::count(buttons.Items(), Engine::Json(button)) > 0;
        };
        for (const std::string& button : c.buttons) EXPECT_TRUE(shown(button)) << button;
        for (const std::string& button : c.absent) EXPECT_FALSE(shown(button)) << button;
        // Closes the window, so that the next building's face can be tapped on the map again.
        Play().Back();
        Play().Wait(0.5);
    }
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

// The store shows every slot that some level has: the filled ones, the one digging, the empty ones, and past the
// level's storage the locked ones with the level that brings each.
TEST_F(BaseInGameTest, TheStoreShowsEachSlotsStateAndATappedSlotIsCollected) {
    Boot();
    Construct("Mine");
    // Opened directly instead of through the map, with the building handed over as the window's
    // data.
    const Ref<WindowDetail> window = AGame::Service<WindowManager>()->OpenWindowOnRoot(
        Assets::Load<WindowDefinition>("Base/Window/MineWindow"), Ref<BuildingDefinition>(&Building("Mine")));
    // The window's controller is not there as soon as the window is asked for, so the game runs
    // until it is; the line after dereferences it.
    ASSERT_TRUE(Play().RunUntil([&] { return window->GetWindowController() != nullptr; }));
    SceneObject& root = window->GetWindowController()->Owner();
    // Waits for the views to catch up, then lists the state of each slot in order. A locked slot
    // also gets the level from its label, as in "Locked 2".
    const auto slots = [&] {
        Play().Wait(0.5);
        std::vector<std::string> shown;
        for (const StorageEntry* entry : root.GetComponentsInChildren<StorageEntry>()) {
            std::string state = entry->Owner().GetComponent<AMultiStateBehaviour>()->CurrentState();
            if (state == "Locked")
                state += " " + entry->Owner().Find("Face/Needs/Row/Level")->GetComponent<Text>()->GetText();
            shown.push_back(state);
        }
        return shown;
    };
    // Level 1 holds 4 of the 6 slots; level 2 brings the fifth and level 3 the sixth. The first cart is there.
    EXPECT_THAT(slots(), testing::ElementsAre("ReadyToClaim", "Generating", "Empty", "Empty", "Locked 2", "Locked 3"));

    const int coins = Balance("Coins");
    root.GetComponentsInChildren<StorageEntry>()[0]->Owner().GetComponent<Button>()->Press();
    // The remaining slots move up after the claim: the one being dug was second and is now first,
    // and an empty one closes the row. An index from before a claim therefore means another slot
    // afterwards.
    EXPECT_THAT(slots(), testing::ElementsAre("Generating", "Empty", "Empty", "Empty", "Locked 2", "Locked 3"));
    EXPECT_EQ(Balance("Coins"), coins + 25);
    window->GetWindowController()->CloseWindow();
}

}  // namespace
}  // namespace Entities
