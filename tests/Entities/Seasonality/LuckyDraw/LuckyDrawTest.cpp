/*
 * Tests a season's wheel of rewards, from the draw itself to the window that shows it. Each test
 * boots the same YAML seasons, and the view tests add a wedge template to them. A draw starts in
 * LuckyDrawModule, which picks records and moves the counters, and ends in a claim that pays into
 * the currency pockets; a promise passed to the draw holds that claim back until it is dispatched.
 * Milestones follow the draw count, and the analytics module reports the spins. The view fixture
 * derives from the module fixture, so both share the same lookups.
 */
#include "Engine/Format/Culture.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawAnalyticsModule.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawLayoutController.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawProgressRewardsModule.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawViews.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Korrin/StateControls/ToggleState.h"
#include "Support/RecordedAnalytics.h"

namespace Entities {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

// Both seasons below start on 1 February and last 5184000 seconds, which is 60 days, so in this
// leap year they end on 1 April. This moment lies inside them, and a skip of 45 days from it, to 5
// April, lies past their end.
const DateTime FEB_20(2024, 2, 20, 0, 0, 0, DateTimeKind::Utc);

/// A season from 1 February for 60 days with four draws:
/// - Draw: the jackpot (100 coins, index 0) is never picked by chance, so only the points bring it; every other draw
///   pays 1 coin. One draw costs 10 gems, five cost 40.
/// - Lucky: its only weighted record is the jackpot.
/// - Empty and Astray: a wheel without records, and a jackpot index beyond the records.
/// Milestones at 10, 20 and 50 draws of Draw pay 5, 7 and 11 gems; Refused's only milestone pays a pass track, which
/// nothing in this test can claim, and Bare's two milestones pay nothing at all.
constexpr const char* DRAW = R"(
  Coins: !CurrencyDefinitionInt {AnalyticsID: coins}
  Gems: !CurrencyDefinitionInt {AnalyticsID: gems}
  ClaimWindowScene: {components: []}
  ClaimWindow: !WindowDefinition {TemplateReference: S/ClaimWindowScene}
  Draw: !SeasonModuleID {}
  Lucky: !SeasonModuleID {}
  Empty: !SeasonModuleID {}
  Astray: !SeasonModuleID {}
  Milestones: !SeasonModuleID {}
  Refused: !SeasonModuleID {}
  Bare: !SeasonModuleID {}
  Pass: !SeasonModuleID {}
  Track: !BattlePassTrackDefinition {Index: 1}
  DrawCounters: !LuckyDrawPersistentDataVariable {SaveID: draw, DataContainerDefinition: S/File}
  LuckyCounters: !LuckyDrawPersistentDataVariable {SaveID: lucky, DataContainerDefinition: S/File}
  Wheel: !RollTableDefinition
    Records:
      - {Frequency: 0, Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 100}}
      - {Frequency: 1, Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 1}}
  LuckyWheel: !RollTableDefinition
    Records:
      - {Frequency: 0, Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 1}}
      - {Frequency: 1, Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 100}}
  EmptyWheel: !RollTableDefinition {Records: []}
  Winter: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: winter, StartDate: "2024-02-01T00:00:00Z", Duration: 5184000}]
    ModulesTemplates:
      - !LuckyDrawModule
        ID: S/Draw
        RewardsDefinition: S/Wheel
        PersistentSaveDataVariable: S/DrawCounters
        SingleDrawCost: {Currency: S/Gems, Amount: 10}
        OpenHardCurrencyShopIfNotEnoughSingle: false
        MultiDrawCost: {Currency: S/Gems, Amount: 40}
        OpenHardCurrencyShopIfNotEnoughMulti: false
      - !LuckyDrawModule {ID: S/Lucky, RewardsDefinition: S/LuckyWheel, GuaranteedRewardIndex: 1, PersistentSaveDataVariable: S/LuckyCounters}
      - !LuckyDrawModule {ID: S/Empty, RewardsDefinition: S/EmptyWheel, PersistentSaveDataVariable: S/LuckyCounters}
      - !LuckyDrawModule {ID: S/Astray, RewardsDefinition: S/Wheel, GuaranteedRewardIndex: 2, PersistentSaveDataVariable: S/LuckyCounters}
      - !LuckyDrawProgressRewardsModule
        ID: S/Milestones
        Rewards:
          - {RequiredDraws: 10, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: S/Gems, Amount: 5}]}}
          - {RequiredDraws: 20, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: S/Gems, Amount: 7}]}}
          - {RequiredDraws: 50, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: S/Gems, Amount: 11}]}}
  Refusing: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: refusing, StartDate: "2024-02-01T00:00:00Z", Duration: 5184000}]
    ModulesTemplates:
      - !LuckyDrawModule {ID: S/Draw, RewardsDefinition: S/Wheel, PersistentSaveDataVariable: S/LuckyCounters}
      - !LuckyDrawProgressRewardsModule
        ID: S/Refused
        Rewards: [{RequiredDraws: 0, RewardGenerator: !BundleDefinition {Records: [!BattlePassRewardDefinition {BattlePassID: S/Pass, Track: S/Track}]}}]
      - !LuckyDrawProgressRewardsModule {ID: S/Bare, Rewards: [{RequiredDraws: 0}, {RequiredDraws: 0}]}
)";

// Keeps no state of its own: the helpers look up their season, module or pocket again on each
// call, so a test can go on using them after Reboot(). The lookups are dereferenced unchecked, so
// an id has to exist in the booted YAML.
class LuckyDrawTest : public SeasonTest {
public:
    LuckyDrawTest() : SeasonTest(FEB_20) {}

    // The wallet claimer is the only one registered, so currency is paid and a pass track is
    // refused, which the Refused milestone relies on. Both default windows point at the same bare
    // scene; claims made with FlyIn() do without it.
    void AddServices() override {
        AddService<BaseCurrencyManager>();
        Await(New<SequencerInitializer>()->Load({}));  // The claim windows go through it.
        AddService<GlobalRewardClaimer>(
            "{DefaultClaimWindow: S/ClaimWindow, DefaultSimpleOverlayClaimWindow: S/ClaimWindow, Claimers: "
            "[!GlobalWalletRewardClaimer {}]}");
    }

    static SeasonInstance& Winter() {
        return *Seasons().TryGetSeason([](const SeasonInstance& each) { return each.ID()->ID() == "winter"; });
    }
    // The season holds several modules of this type, so the ID picks one. Lucky, Empty and Astray
    // name the same LuckyCounters variable for their save data, so a total is best compared with a
    // value read just before the draw.
    static LuckyDrawModule& Draw(const std::string& id = "Draw") {
        return *Winter().TryGetModule<LuckyDrawModule>(*Load<SeasonModuleID>(id));
    }
    static LuckyDrawProgressRewardsModule& Milestones() {
        return *Winter().TryGetModule<LuckyDrawProgressRewardsModule>(*Load<SeasonModuleID>("Milestones"));
    }
    static CurrencyPocket& Pocket(const std::string& name) {
        return *AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Load<ABaseCurrencyDefinition>(name));
    }
    static int Coins() { return Pocket("Coins").Value(); }
    static int Gems() { return Pocket("Gems").Value(); }
    static void GiveGems(int gems) { Pocket("Gems").Add(gems); }
    /// Claims shown as a fly-in, which needs no window.
    static Ref<IClaimMetaData> FlyIn() { return New<FlyInClaimMetaData>(); }

    /// Draws by jackpot or not: "J" for the jackpot record, "-" for any other.
    static std::string Kinds(const LuckyDrawModule& module, const LuckyDrawResult& result) {
        // Records are matched by address, not by content, so two records with equal rewards are
        // still told apart. The jackpot index goes through at(), which throws when it lies beyond
        // the entries; Empty and Astray therefore cannot be passed here.
        std::string kinds;
        const RollTableRecord* jackpot =
            module.GetAllRewardsDefinitions().at(module.GuaranteedRewardIndex()).RewardPreset;
        for (const RollTableRecord* record : result.Records) kinds += record == jackpot ? "J" : "-";
        return kinds;
    }
};

// ClaimRewards() is the draw without its price: no gems are given here, yet each case has to
// succeed. The points are set before each case, so no case depends on the one before it, while the
// total count keeps growing and is compared by difference.
TEST_F(LuckyDrawTest, LuckyPointsBringTheJackpotAtTheThresholdAndStartAgain) {
    Boot(DRAW);
    struct Case {
        const char* Module;
        int Points;
        int Draws;
        std::string Kinds;
        int PointsAfter;
    };
    // The threshold is 200 points. Five draws from 198 go to 199 and 200, then the jackpot sets
    // the points to 0, and the last two bring them to 1 and 2: "--J--" with 2 left. On Lucky each
    // draw hits the jackpot, so three draws in a row still end at 0.
    const Case cases[] = {
        {"Draw", 0, 1, "-", 1},
        {"Draw", 199, 1, "-", 200},    // The draw that reaches the threshold is not the jackpot yet,
        {"Draw", 200, 1, "J", 0},      // the next one is, and adds no point.
        {"Draw", 198, 5, "--J--", 2},  // A draw of five across the jackpot.
        {"Draw", 250, 2, "J-", 1},     // Points beyond the threshold, from a lowered one, still bring it.
        {"Lucky", 57, 1, "J", 0},      // Picked by chance: the points start again too.
        {"Lucky", 0, 3, "JJJ", 0},
    };
    for (const Case& each : cases) {
        LuckyDrawModule& module = Draw(each.Module);
        module.PersistentSaveData()->SetLuckyPoints(each.Points);
        const int total = module.TotalDrawCount();
        const std::optional<LuckyDrawResult> result = module.ClaimRewards(each.Draws, FlyIn());
        ASSERT_TRUE(result) << each.Module << " " << each.Points;
        EXPECT_EQ(Kinds(module, *result), each.Kinds) << each.Module << " " << each.Points;
        EXPECT_EQ(module.CurrentLuckyPoints(), each.PointsAfter) << each.Module << " " << each.Points;
        EXPECT_EQ(module.TotalDrawCount(), total + each.Draws);
    }
}

// The gems show which draws were paid: 55 stay 55 after the free one, a single for 10 leaves 45,
// and five for 40 leave 5. The count goes up by draws and not by calls, so three calls make 1 + 1
// + 5 = 7.
TEST_F(LuckyDrawTest, OneDrawIsFreeEachCooldownAndEveryOtherIsPaidOnce) {
    Boot(DRAW);
    LuckyDrawModule& draw = Draw();
    GiveGems(55);
    ASSERT_TRUE(draw.IsFreeDrawAvailable());
    EXPECT_EQ(draw.NextFreeDrawTime(), Clock::UtcNow());

    ASSERT_TRUE(draw.DrawSingle(nullptr));
    EXPECT_EQ(Gems(), 55) << "the free draw";
    EXPECT_FALSE(draw.IsFreeDrawAvailable());
    // These equalities hold only while the clock stands still between the draw and the check; the
    // test moves it on with SkipDays().
    EXPECT_EQ(draw.TimeUntilFreeDraw(), TimeSpan::FromHours(12));
    EXPECT_EQ(draw.NextFreeDrawTime(), Clock::UtcNow() + TimeSpan::FromHours(12));

    ASSERT_TRUE(draw.DrawSingle(nullptr));
    EXPECT_EQ(Gems(), 45);
    const std::optional<LuckyDrawResult> five = draw.DrawMultiple(nullptr);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->Records.size(), 5u);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(draw.DrawCount(), 7);

    // Short of the price nothing is drawn or counted.
    EXPECT_FALSE(draw.DrawSingle(nullptr));
    EXPECT_FALSE(draw.DrawMultiple(nullptr));
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(draw.DrawCount(), 7);
    EXPECT_EQ(draw.CurrentLuckyPoints(), 7);

    // Half a day is exactly the cooldown of 12 hours, so the boundary itself already counts as
    // available. With 5 gems left a paid draw would be refused, so the success below also proves
    // that this one was free.
    SkipDays(0.5);
    EXPECT_TRUE(draw.IsFreeDrawAvailable());
    EXPECT_TRUE(draw.DrawSingle(nullptr));
    EXPECT_EQ(Gems(), 5);
}

// The two wheels fail differently: Empty has nothing to draw, while Astray has records 0 and 1 but
// a jackpot index of 2. In both cases the refusal has to come before the price, the cooldown, the
// counters and the points are touched.
TEST_F(LuckyDrawTest, AWheelWithoutItsRecordsOrItsJackpotRefusesToDrawAndTakesNothing) {
    Boot(DRAW);
    GiveGems(100);
    for (const char* id : {"Empty", "Astray"}) {
        LuckyDrawModule& module = Draw(id);
        // A start other than 0 tells points left alone from points that were reset.
        module.PersistentSaveData()->SetLuckyPoints(3);
        const int total = module.TotalDrawCount();
        EXPECT_FALSE(module.DrawSingle(nullptr)) << id;
        EXPECT_FALSE(module.DrawMultiple(nullptr)) << id;
        EXPECT_FALSE(module.ClaimRewards(2, FlyIn())) << id;
        EXPECT_TRUE(module.IsFreeDrawAvailable()) << id << ": the free draw is not used up";
        EXPECT_EQ(module.TotalDrawCount(), total) << id;
        EXPECT_EQ(module.DrawCount(), 0) << id;
        EXPECT_EQ(module.CurrentLuckyPoints(), 3) << id;
        // One error for each of the three refused calls. Taking them also clears them, so the next
        // wheel is counted from zero.
        EXPECT_EQ(TakeErrors().size(), 3u) << id;
        // Null entries are the tricky input here: if the absent jackpot record were looked up as
        // null, a plain comparison would find it among them and report a hit.
        const std::vector<const RollTableRecord*> drawn(2, nullptr);
        EXPECT_FALSE(module.IsJackpot(drawn)) << id << ": a wheel without its jackpot record has no jackpot";
    }
    EXPECT_EQ(Gems(), 100);
}

// A single reward is claimed as it is, and two are wrapped in a MultiRewardInstance. Chance leaves
// only the one-coin record of Draw, so one draw and then two make 3 coins.
TEST_F(LuckyDrawTest, ADrawOfOneRewardClaimsThatRewardItself) {
    Boot(DRAW);
    const std::optional<LuckyDrawResult> one = Draw().ClaimRewards(1, FlyIn());
    ASSERT_TRUE(one);
    EXPECT_TRUE(Cast<ACurrencyRewardInstance>(one->Reward));
    const std::optional<LuckyDrawResult> two = Draw().ClaimRewards(2, FlyIn());
    ASSERT_TRUE(two);
    EXPECT_TRUE(Cast<MultiRewardInstance>(two->Reward));
    EXPECT_EQ(Coins(), 3);
}

// The reward is handed over when the wheel has shown it, and in no case twice or never.
TEST_F(LuckyDrawTest, ADrawnRewardIsHandedOverOnceWhenShownOrWhenTheGameIsLeft) {
    Boot(DRAW);
    // With a promise the draw is counted and charged at once, but its reward stays pending.
    // Dispatching the promise, pausing the app, the next start or the season's end can each hand
    // it over; whichever comes first pays, and a later one must find nothing left.
    const auto shown = New<LuckyDrawClaimPromise>();
    ASSERT_TRUE(Draw().DrawSingle(shown));
    EXPECT_EQ(Coins(), 0) << "while the wheel turns";
    shown->Dispatch(FlyIn());
    EXPECT_EQ(Coins(), 1);
    shown->Dispatch(FlyIn());
    EXPECT_EQ(Coins(), 1);

    // To the background during the spin: paid there, and the spin's end pays nothing more.
    GiveGems(100);
    const auto paused = New<LuckyDrawClaimPromise>();
    // Five one-coin draws take the coins from 1 to 6, and the price of 40 takes the gems from 100
    // to 60.
    ASSERT_TRUE(Draw().DrawMultiple(paused));
    App().SetPaused(true);
    App().SetPaused(false);
    EXPECT_EQ(Coins(), 6);
    paused->Dispatch(FlyIn());
    EXPECT_EQ(Coins(), 6);
    EXPECT_EQ(Gems(), 60);

    // Quit during the spin: the counters, the price and the reward are saved together; the next start pays it.
    ASSERT_TRUE(Draw().DrawSingle(New<LuckyDrawClaimPromise>()));
    // The first spin of this test used up the free draw, so this one costs 10 gems. The same 50 is
    // expected after the restart, where a refund or a second charge would show.
    EXPECT_EQ(Gems(), 50);
    Reboot();
    RunFrames(2);
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(Gems(), 50);
    // 1 + 5 + 1 draws, the last of them made just before the restart.
    EXPECT_EQ(Draw().TotalDrawCount(), 7);
    EXPECT_TRUE(Draw().PersistentSaveData()->PendingRewards().empty());
    // A second restart shows that the payment was saved too: a reward still pending in the save
    // would pay an eighth coin here.
    Reboot();
    RunFrames(2);
    EXPECT_EQ(Coins(), 7);

    // The season's end pays what its last spin drew.
    ASSERT_TRUE(Draw().DrawSingle(New<LuckyDrawClaimPromise>()));
    SkipDays(45);
    EXPECT_EQ(Coins(), 8);
}

// The bar is not the draws divided by 50. Each of the three milestones owns a third, filled evenly
// from the previous requirement to its own. At 30 draws two thirds are full and the last is (30 -
// 20) / (50 - 20) full, so 2/3 + 1/9 = 7/9. Beyond 50 it stays at 1.
TEST_F(LuckyDrawTest, TheMilestoneBarGivesEachMilestoneAnEqualShare) {
    Boot(DRAW);
    using enum ProgressRewardDisplayState;
    struct Case {
        int Draws;
        float Bar;
        std::vector<ProgressRewardDisplayState> States;
    };
    const Case cases[] = {
        {0, 0, {Locked, Locked, Locked}},
        {5, 1.0f / 6, {Locked, Locked, Locked}},
        {10, 1.0f / 3, {Claimable, Locked, Locked}},
        {30, 7.0f / 9, {Claimable, Claimable, Locked}},
        {50, 1, {Claimable, Claimable, Claimable}},
        {80, 1, {Claimable, Claimable, Claimable}},
    };
    for (const Case& each : cases) {
        // Sets the count without drawing. Nothing is claimed in this test, so a reached milestone
        // stays Claimable.
        Draw().SetDrawCount(each.Draws);
        EXPECT_FLOAT_EQ(Milestones().ProgressBarValue(), each.Bar) << each.Draws;
        std::vector<ProgressRewardDisplayState> states;
        for (int i = 0; i < 3; ++i) states.push_back(Milestones().GetRewardState(i));
        EXPECT_THAT(states, ElementsAreArray(each.States)) << each.Draws;
        EXPECT_EQ(Milestones().HasClaimableRewards(), each.Draws >= 10) << each.Draws;
    }
    EXPECT_EQ(Milestones().MaxRequiredDraws(), 50);
    // A module without any milestones has no shares to divide the bar into and no last
    // requirement, so both values have to fall back to 0.
    const auto none = New<LuckyDrawProgressRewardsModule>();
    EXPECT_EQ(none->ProgressBarValue(), 0);
    EXPECT_EQ(none->MaxRequiredDraws(), 0);
}

// At 30 draws the first two milestones pay 5 + 7 = 12 gems. At 50 only the third is added, 12 + 11
// = 23; paying the earlier ones again would give 35.
TEST_F(LuckyDrawTest, ClaimingPaysEveryReachedMilestoneInOneClaimAndOnlyOnce) {
    Boot(DRAW);
    int changes = 0;
    Milestones().StateChanged.AddListener(Self(), [&](SeasonInstance*, ASeasonModule*) { ++changes; });
    Draw().SetDrawCount(30);
    // Setting the count may dispatch StateChanged as well, so counting starts again here and
    // covers the claim alone: one dispatch for two milestones.
    changes = 0;
    EXPECT_TRUE(Milestones().ClaimAllRewards(FlyIn()));
    EXPECT_EQ(Gems(), 12);
    EXPECT_EQ(Milestones().ClaimedRewardsCount(), 2);
    EXPECT_EQ(Milestones().GetRewardState(1), ProgressRewardDisplayState::Claimed);
    EXPECT_EQ(changes, 1);

    EXPECT_FALSE(Milestones().ClaimAllRewards(FlyIn()));
    EXPECT_EQ(changes, 1) << "nothing to claim dispatches nothing";
    Draw().SetDrawCount(50);
    EXPECT_TRUE(Milestones().ClaimAllRewards(FlyIn()));
    EXPECT_EQ(Gems(), 23);
    EXPECT_EQ(Milestones().ClaimedRewardsCount(), 3);
}

// The milestone requires 0 draws, so it is reached from the start. It may be marked as claimed
// only after the claim has succeeded; marked any earlier, a refusal would cost the player the
// reward.
TEST_F(LuckyDrawTest, ARefusedMilestoneClaimLeavesTheMilestoneToBeClaimed) {
    Boot(DRAW);
    SeasonInstance& refusing =
        *Seasons().TryGetSeason([](const SeasonInstance& each) { return each.ID()->ID() == "refusing"; });
    auto& refused = *refusing.TryGetModule<LuckyDrawProgressRewardsModule>(*Load<SeasonModuleID>("Refused"));
    EXPECT_FALSE(refused.ClaimAllRewards(FlyIn()));
    EXPECT_FALSE(TakeErrors().empty());
    EXPECT_EQ(refused.ClaimedRewardsCount(), 0);
    EXPECT_EQ(refused.GetRewardState(0), ProgressRewardDisplayState::Claimable);
}

// Both milestones require 0 draws and name no RewardGenerator. The false result speaks only of
// rewards: the two still become Claimed, with one StateChanged for both, so a caller that
// refreshes only on true would miss the change.
TEST_F(LuckyDrawTest, MilestonesThatPayNothingAreCountedWithoutAClaim) {
    Boot(DRAW);
    SeasonInstance& refusing =
        *Seasons().TryGetSeason([](const SeasonInstance& each) { return each.ID()->ID() == "refusing"; });
    auto& bare = *refusing.TryGetModule<LuckyDrawProgressRewardsModule>(*Load<SeasonModuleID>("Bare"));
    int changes = 0;
    bare.StateChanged.AddListener(Self(), [&](SeasonInstance*, ASeasonModule*) { ++changes; });
    EXPECT_FALSE(bare.ClaimAllRewards(FlyIn())) << "nothing was claimed";
    EXPECT_TRUE(TakeErrors().empty()) << "no empty reward reaches the claimer";
    EXPECT_EQ(bare.ClaimedRewardsCount(), 2);
    EXPECT_EQ(bare.GetRewardState(1), ProgressRewardDisplayState::Claimed);
    EXPECT_EQ(changes, 1);
}

TEST_F(LuckyDrawTest, TheRewardsListWritesFrequenciesAlikeInEveryLanguage) {
    Boot(DRAW);
    const RollTableDefinition& wheel = *Load<RollTableDefinition>("Wheel");
    const auto half = LoadText<RollTableDefinition>(
        "!RollTableDefinition {Records: [{Frequency: 0.5, Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: "
        "1}}]}");
    // The list holds plain pointers into both tables, so half has to stay alive until
    // GetRewardsList() has run.
    const std::vector<const RollTableRecord*> records{&half->Records()[0], &wheel.Records()[1]};
    const Culture& before = Culture::Current();
    // German writes 0.5 as 0,5, and the comma is also what separates the entries of the list. A
    // frequency formatted in the current culture would therefore read as two entries.
    Culture::SetCurrent(Culture::German());
    const std::string list = LuckyDrawAnalyticsModule::GetRewardsList(records);
    // The current culture is shared by the whole program, so it is put back before the checks and
    // later tests do not inherit German.
    Culture::SetCurrent(before);
    EXPECT_EQ(list, "CurrencyRewardPreset:0.5,CurrencyRewardPreset:1");
    EXPECT_EQ(LuckyDrawAnalyticsModule::GetRewardsList({}), "");
    EXPECT_EQ(LuckyDrawAnalyticsModule::GetCostType("multi"), "soft_currency");
    EXPECT_EQ(LuckyDrawAnalyticsModule::GetCostType("free"), "free");
    // A spin type without a known cost gives "unknown" rather than an error or the name that was
    // passed in.
    EXPECT_EQ(LuckyDrawAnalyticsModule::GetCostType("video"), "unknown");
}

// Each draw reports its spin with the points before and after it, then the points it gained or the jackpot it hit.
TEST_F(LuckyDrawTest, EachSpinIsReportedWithItsPointsAndThenItsGainOrItsJackpot) {
    const Ref<RecordedAnalytics> platform = New<RecordedAnalytics>();
    // Other events and parameters are dropped, so the lines below can be compared whole without
    // depending on what else gets reported. The points before, after and gained all pass by their
    // common prefix.
    platform->KeepsEvent = [](const std::string& name) { return name.starts_with("lucky_"); };
    platform->KeepsParameter = [](const std::string& name) {
        return name == "spin_type" || name == "spin_count" || name.starts_with("lucky_points") ||
               name == "points_to_jackpot" || name == "is_jackpot" || name == "cost_type";
    };
    const auto installed = platform->Install();
    LoadTemplate(RecordedAnalytics::SERVICE_TEMPLATE);
    Boot(DRAW);
    Seasons().Owner().AddComponent<LuckyDrawAnalyticsModule>();
    RunFrames(2);
    LuckyDrawModule& draw = Draw();
    // One point short of the threshold. The free draw reaches 200 without a jackpot, and the first
    // of the five hits it. The four others leave 4 points, so that spin reports a gain of 4 - 200
    // = -196 and 200 - 4 = 196 points still to go.
    draw.PersistentSaveData()->SetLuckyPoints(199);
    GiveGems(40);
    ASSERT_TRUE(draw.DrawSingle(nullptr));
    ASSERT_TRUE(draw.DrawMultiple(nullptr));
    RunFrames(2);
    EXPECT_THAT(
        platform->Lines,
        ElementsAre("lucky_wheel_spin spin_type=free spin_count=1 lucky_points_before=199 lucky_points_after=200 "
                    "lucky_points_gained=1 points_to_jackpot=0 is_jackpot=0 cost_type=free",
                    "lucky_points_gained lucky_points_gained=1 lucky_points_after=200 points_to_jackpot=0",
                    "lucky_wheel_spin spin_type=multi spin_count=5 lucky_points_before=200 lucky_points_after=4 "
                    "lucky_points_gained=-196 points_to_jackpot=196 is_jackpot=1 cost_type=soft_currency",
                    "lucky_points_jackpot spin_count=5"));
}

// The wheel.

constexpr const char* WHEEL = R"(
components:
  - !LuckyDrawLayoutController
    SegmentsDynamicList: {Template: S/Wedge, ParentTransform: "#Ring"}
    EnableAnimation: {Duration: 0.2}
    SingleAnimation: {Rotations: 1, Duration: 0.3}
    MultipleAnimation: {Rotations: 1, Duration: 0.3, NextDelay: 0.1, NextRotations: 1, NextDuration: 0.2}
children:
  - {name: Ring}
)";

// Indented like the entries of DRAW because it is appended to that text: the wedge becomes one
// more entry of the same map and is found as S/Wedge.
constexpr const char* WEDGE = R"(
  Wedge:
    components: [!LuckyDrawSegmentDisplay {EnabledToggle: "#Lit", SelectedToggle: "#Won"}]
    children:
      - {name: Lit, components: [!ToggleState {}]}
      - {name: Won, components: [!ToggleState {}]}
)";

// Reads the wheel from the toggles of its wedges instead of asking the controller, so the tests
// check what the scene shows.
class LuckyWheelViewTest : public LuckyDrawTest {
public:
    LuckyDrawLayoutController& SpawnWheel(int segments, const std::string& yaml = WHEEL) {
        // Several wheels can be spawned in one test, but only the first call boots the game:
        // std::exchange() returns the old flag and sets it in the same step. A test that calls
        // Boot() itself would boot a second time through here.
        if (!std::exchange(_booted, true)) Boot(std::string(DRAW) + WEDGE);
        LuckyDrawLayoutController& wheel = *Spawn(yaml).GetComponent<LuckyDrawLayoutController>();
        // Draw has two entries, so the last is repeated until the wheel is full: 16 wedges hold
        // the jackpot once and the one-coin record 15 times. back() needs at least one entry to
        // start from.
        std::vector<LuckyDrawEntry> entries = Draw().GetAllRewardsDefinitions();
        while (std::ssize(entries) < segments) entries.push_back(entries.back());
        entries.resize(segments);
        wheel.SetPossibleRewards(entries);
        return wheel;
    }
    // Gives one value for each active wedge, so comparing the list with one of the wanted length
    // also checks how many wedges there are.
    static std::vector<bool> Lit(const LuckyDrawLayoutController& wheel) {
        std::vector<bool> lit;
        for (const Weak<LuckyDrawSegmentDisplay>& segment : wheel.CurrentActiveSegments()) {
            lit.push_back(segment->Owner().Find("Lit")->GetComponent<ToggleState>()->State());
        }
        return lit;
    }
    // The indexes come out in ascending order whatever the order of the stops. The list tells
    // which wedges are selected, not which was reached first.
    static std::vector<int> Selected(const LuckyDrawLayoutController& wheel) {
        std::vector<int> selected;
        for (int i = 0; i < wheel.SegmentCount(); ++i) {
            if (wheel.Segment(i)->Owner().Find("Won")->GetComponent<ToggleState>()->State()) selected.push_back(i);
        }
        return selected;
    }

private:
    bool _booted = false;
};

TEST_F(LuckyWheelViewTest, TheEnableAnimationLightsEveryWedgeOfAWheelOfAnySize) {
    for (const int segments : {16, 6, 3}) {
        LuckyDrawLayoutController& wheel = SpawnWheel(segments);
        // All wedges are put out first, since one that was lit from the beginning would pass
        // without the animation. The run of 0.5 seconds then outlasts the 0.2 of EnableAnimation.
        wheel.SetAllDisabled();
        wheel.PlayEnable();
        RunSeconds(0.5);
        EXPECT_THAT(Lit(wheel), ElementsAreArray(std::vector<bool>(segments, true))) << segments;
        wheel.Owner().Destroy();
    }

    // A slow frame that jumps over beats still lights the wedges of the beats it jumped.
    LuckyDrawLayoutController& wheel = SpawnWheel(16);
    wheel.SetAllDisabled();
    wheel.PlayEnable();
    RunFrames();
    // A single step of 5 is 25 times the animation's duration of 0.2, so the beats get no frames
    // of their own.
    App().RunFrame(5);
    RunSeconds(0.5);
    EXPECT_THAT(Lit(wheel), ElementsAreArray(std::vector<bool>(16, true)));
}

TEST_F(LuckyWheelViewTest, ASpinStopsOnEachDrawnWedgeAndTheWheelTurnsForward) {
    LuckyDrawLayoutController& wheel = SpawnWheel(16);
    // The distance is counted forward and wraps at 16: from 7 to 3 it is 3 - 7 + 16 = 12 and not
    // -4, and from 15 to 0 it is 1. The same wedge gives 0, so a repeated stop would not move at
    // all without whole rounds added.
    const std::pair<int, int> diffs[] = {{3, 7}, {7, 3}, {5, 5}, {15, 0}};
    const int expected[] = {4, 12, 0, 1};
    for (size_t i = 0; i < std::size(diffs); ++i) {
        EXPECT_EQ(wheel.GetIndexDiff(diffs[i].first, diffs[i].second), expected[i]);
    }
    // On 16 wedges these values fit (4 - i) modulo 16, a mirror line through wedges 2 and 10: both
    // map to themselves, and 3 goes to 1.
    EXPECT_EQ(wheel.GetMirrorIndex(2), 2);
    EXPECT_EQ(wheel.GetMirrorIndex(3), 1);
    EXPECT_EQ(wheel.GetMirrorIndex(10), 10);

    // The same wedge three times: each stop turns whole rounds, and the wedge ends selected.
    const Task<> spin = wheel.PlayDrawAnimation({4, 4, 4});
    // The first stop alone takes 0.3 seconds, so after 0.2 the spin has to be still running.
    RunSeconds(0.2);
    EXPECT_FALSE(spin.IsDone());
    Await(spin);
    EXPECT_THAT(Selected(wheel), ElementsAre(4));

    // Wedge 4 of the spin before is no longer selected: a new spin clears the old selection, while
    // the stops of one spin stay selected together.
    Await(wheel.PlayDrawAnimation({1, 9}));
    EXPECT_THAT(Selected(wheel), ElementsAre(1, 9));
    // Without stops there is nothing to play, and the task comes back already done, so a caller
    // awaiting it is not held up.
    const Task<> none = wheel.PlayDrawAnimation({});
    EXPECT_TRUE(none.IsDone());
}

// A wheel authored when the spin of several stops was the triple one still spins as authored.
TEST_F(LuckyWheelViewTest, TheSpinOfSeveralStopsReadsUnderItsOlderName) {
    for (const char* name : {"MultipleAnimation", "TripleAnimation", "_TripleAnimation"}) {
        SCOPED_TRACE(name);
        // Only the key changes in this copy, the timings stay. replace() throws when find() has no
        // hit, so WHEEL has to keep the name MultipleAnimation.
        std::string yaml = WHEEL;
        yaml.replace(yaml.find("MultipleAnimation"), std::strlen("MultipleAnimation"), name);
        LuckyDrawLayoutController& wheel = SpawnWheel(16, yaml);
        const Task<> spin = wheel.PlayDrawAnimation({1, 9});
        ASSERT_TRUE(wheel.CurrentAnimation());
        EXPECT_FLOAT_EQ(wheel.CurrentAnimation()->TotalDuration(), 0.9f) << "0.3 s, and 0.1 s and 0.2 s for each next";
        Await(spin);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        wheel.Owner().Destroy();
    }
}

// The window: its counters are plain numbers, and a draw is handed over only once the wheel has stopped and a moment
// has passed.
TEST_F(LuckyWheelViewTest, TheWindowHandsADrawOverOnlyOnceTheWheelHasStoppedOnIt) {
    Boot(std::string(DRAW) + WEDGE);
    LoadTemplate(  // The claim opens its window.
        "components: [!WindowManager {TopUI: '#Top', MainUI: '#Main', BottomUI: '#Bottom'}]\n"
        "children: [{name: Top}, {name: Main}, {name: Bottom}]");
    SceneObject& window = Spawn(R"(components:
  - !SeasonController
    Components:
      - !LuckyDrawComponent {LayoutController: "#Wheel", IsDrawInProgressToggle: "#Spinning", ClaimDelayAfterAnimation: 0.2, SingleDrawButton: "#Single", MultiDrawAmountText: "#Count"}
children:
  - name: Wheel
    components:
      - !LuckyDrawLayoutController {SegmentsDynamicList: {Template: S/Wedge, ParentTransform: "#Ring"}, SingleAnimation: {Rotations: 1, Duration: 0.3}}
    children: [{name: Ring}]
  - {name: Single, components: [!RectTransform {}, !Graphic {}, !Button {}]}
  - {name: Spinning, components: [!ToggleState {}]}
  - {name: Count, components: [!Text {}]})");
    // Setting the season fills the window: the text shows the five draws of a multiple draw, and
    // the wheel gets its two wedges from the entries of Draw, with no call to SetPossibleRewards()
    // in the test.
    window.GetComponent<SeasonController>()->SetSeason(&Winter());
    EXPECT_EQ(window.Find("Count")->GetComponent<Text>()->GetText(), "5");
    const auto spinning = [&] { return window.Find("Spinning")->GetComponent<ToggleState>()->State(); };
    const LuckyDrawLayoutController& wheel = *window.Find("Wheel")->GetComponent<LuckyDrawLayoutController>();
    ASSERT_EQ(wheel.SegmentCount(), 2);

    // No gems were given, so this press can only be the free draw. Counted from here, the wheel
    // stops at 0.3 seconds and the delay of 0.2 ends at 0.5. The checks at 0.4 and 0.7 lie on
    // either side of the handover.
    window.Find("Single")->GetComponent<Button>()->Press();
    EXPECT_TRUE(spinning());
    RunSeconds(0.4);
    // Wedge 0 is the jackpot, which has a frequency of 0, so wedge 1 is the only one that chance
    // can pick.
    EXPECT_THAT(Selected(wheel), ElementsAre(1)) << "stopped on the drawn wedge";
    EXPECT_EQ(Coins(), 0) << "not before the moment after the spin";
    RunSeconds(0.3);
    EXPECT_FALSE(spinning());
    EXPECT_EQ(Coins(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"ClaimWindow\""))) << "the claim window here is a bare scene";
}

}  // namespace
}  // namespace Entities
