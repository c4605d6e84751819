/*
 * Boots season content from text under a controlled clock, moves battle passes along by points,
 * claims, unlocks and skips, and compares coins, events, badges and saved state. PASS is the usual
 * content, with two tracks, a bank and a multi pass, and the worked numbers rest on it unless a
 * test boots another text. Boot has to come before a module is fetched, and modules are fetched
 * again after a restart. The second fixture adds view templates, strings and a window manager, so
 * that displays and windows can be driven by button presses.
 */
#include "Engine/Core/ScopeExit.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ListView.h"
#include "Engine/UI/Slider.h"
#include "Entities/BattlePass/BattlePassPanels.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/Seasons/CurrencySeasonModules.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Entities/TestLever.h"
#include "Entities/View/Tabs/TabGroupController.h"
#include "Korrin/Analytics/AnalyticsImplementations.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Generators/IRewardGeneratorContextProvider.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/Toggles.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"
#include "Support/RecordedAnalytics.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// This is 19 days into the season of PASS, which ends on 1 April: 60 days from 1 February use up
// the 29 days of February 2024 and the 31 of March. Timer lengths and clock jumps in the tests are
// counted from this date.
const DateTime FEB_20(2024, 2, 20, 0, 0, 0, DateTimeKind::Utc);

/// Counts how often a pass asks it for the context of a reward.
class CountingContextProvider final : public virtual Object, public IRewardGeneratorContextProvider {
    REFLECTED(CountingContextProvider);

public:
    GeneratorContext GetContext() const override {
        ++Asked;
        // The coin rewards used here have fixed amounts and are generated without a context, so
        // null is enough and only the asking matters.
        return nullptr;
    }
    // Static because content builds the provider and the tests hold no pointer to it. The count
    // therefore outlives a single test, and each test that reads it sets it to 0 first.
    static inline int Asked = 0;
};
REFLECT(CountingContextProvider, Object) {}

/// Four track tiers of 100 after tier 0 and two bank tiers of 50; the free track pays 10 coins a tier and 1000 in
/// the bank, the premium one 100 a tier and 5000 in the bank. The season runs from 1 February for 60 days.
constexpr const char* PASS = R"(
  Coins: !CurrencyDefinitionInt {AnalyticsID: coins}
  Gems: !CurrencyDefinitionInt {AnalyticsID: gems}
  Tokens: !CurrencyDefinitionInt {AnalyticsID: tokens}
  ClaimWindowScene: {components: []}
  ClaimWindow: !WindowDefinition {TemplateReference: S/ClaimWindowScene}
  Pass: !SeasonModuleID {}
  Other: !SeasonModuleID {}
  Reset: !SeasonModuleID {}
  Boost: !SeasonModuleID {}
  Multi: !SeasonModuleID {}
  Free: !BattlePassTrackDefinition {Index: 0}
  Premium: !BattlePassTrackDefinition {Index: 1}
  Gone: !BattlePassTrackDefinition {Index: 2}
  Template: !BattlePassSeasonTemplate
    RequiredTrackTierPoints: [100, 100, 100, 100]
    BonusBankTiers: 2
    BonusBankRequiredTierPoints: 50
    SkipTierCost: {Currency: S/Gems, Amount: 1}
  FlatTemplate: !BattlePassSeasonTemplate
    RequiredTrackTierPoints: [100]
    UseBonusBank: false
    RewardGeneratorContextProvider: !CountingContextProvider {}
  Flat: !SeasonModuleID {}
  Winter: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: winter, StartDate: "2024-02-01T00:00:00Z", Duration: 5184000}]
    ModulesTemplates:
      - !BattlePassSeasonModule
        ID: S/Pass
        Template: S/Template
        Tracks:
          - TrackDefinition: S/Free
            UnlockedByDefault: true
            RewardTiers: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 10}},
                          {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 10}},
                          {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 10}},
                          {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 10}}]
            BonusBankReward: !CurrencyRewardPreset {Currency: S/Coins, Amount: 1000}
          - TrackDefinition: S/Premium
            RewardTiers: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 100}},
                          {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 100}},
                          {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 100}},
                          {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 100}},
                          {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 100}}]
            BonusBankReward: !CurrencyRewardPreset {Currency: S/Coins, Amount: 5000}
      - !BattlePassSeasonModule {ID: S/Other, Template: S/Template, Tracks: [{TrackDefinition: S/Free, UnlockedByDefault: true}]}
      - !MultiBattlePassSeasonModule {ID: S/Multi, BattlePassModules: [S/Other, S/Pass]}
      - !BattlePassSeasonModule
        ID: S/Flat
        Template: S/FlatTemplate
        Tracks: [{TrackDefinition: S/Free, UnlockedByDefault: true, RewardTiers: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 7}}]}]
      - !BattlePassPointsMultiplierSeasonModule
        ID: S/Boost
        BattlePassModuleIDs: [S/Pass, S/Other]
        Start: {Anchor: End, TimeSpan: -172800}
        End: {Anchor: End}
      - !ResetCurrencyOnSeasonEndModule
        ID: S/Reset
        Currencies: [{CurrencyDefinition: S/Tokens, ResetToAmount: 10, CompensateOnReset: true,
                      CompensationPerUnit: {Records: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 3}}]}}]
)";

class BattlePassTest : public SeasonTest {
public:
    BattlePassTest() : SeasonTest(FEB_20) {
        // Turns each claim event into one short line: the mode, the tier asked for and the number
        // of tracks that paid, such as "UpToTier 2 1". A claim that names no tier shows -1.
        AGame::GlobalEventAggregator().Register(Self(), [this](const BattlePassRewardClaimedEvent& claimed) {
            claims.push_back(fmt::format("{} {} {}", claimed.ClaimType, claimed.Tier, claimed.BpTrack.size()));
        });
    }

    void AddServices() override {
        AddService<BaseCurrencyManager>();
        Await(New<SequencerInitializer>()->Load({}));  // The compensation's claim window goes through it.
        // The wallet claimer pays currencies and the battle pass claimer unlocks tracks. Both
        // default windows name S/ClaimWindow, which is why each content text booted here defines
        // that window, even where no test claims anything from it.
        AddService<GlobalRewardClaimer>(
            "{DefaultClaimWindow: S/ClaimWindow, DefaultSimpleOverlayClaimWindow: S/ClaimWindow, Claimers: "
            "[!GlobalWalletRewardClaimer {}, !BattlePassRewardClaimer {}]}");
    }

    // Looks the module up on each call, so it gives the current one after a restart too. The
    // result is dereferenced unchecked, so a pass with the id S/Pass has to be running.
    static BattlePassSeasonModule& Pass() {
        return *Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Load<SeasonModuleID>("Pass"));
    }
    static Ref<BattlePassTrackDefinition> Track(const std::string& name) {
        return Load<BattlePassTrackDefinition>(name);
    }
    static CurrencyPocket& Pocket(const std::string& name) {
        return *AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Load<ABaseCurrencyDefinition>(name));
    }
    static int Coins() { return Pocket("Coins").Value(); }

    // Filled by the listener in the constructor and not emptied by the fixture, so a test that
    // compares it has to clear it before acting.
    std::vector<std::string> claims;
};

TEST_F(BattlePassTest, TheTierFollowsThePointsThroughTheTracksAndTheBank) {
    const auto bank = LoadText<BattlePassSeasonTemplate>(
        "!BattlePassSeasonTemplate {RequiredTrackTierPoints: [100, 200], BonusBankTiers: 3, "
        "BonusBankRequiredTierPoints: 50}");
    const auto noBank = LoadText<BattlePassSeasonTemplate>(
        "!BattlePassSeasonTemplate {RequiredTrackTierPoints: [100, 200], UseBonusBank: false, BonusBankTiers: 3, "
        "BonusBankRequiredTierPoints: 50}");
    // The thresholds are 100 and 300 for the tracks, then 350, 400 and 450 for the bank. A total
    // that equals a threshold already counts as the new tier, one point less does not, and totals
    // past 450 stay on tier 5.
    const std::pair<int, int> withBank[] = {{0, 0},   {99, 0},  {100, 1}, {299, 1}, {300, 2},
                                            {349, 2}, {350, 3}, {400, 4}, {450, 5}, {10000, 5}};
    for (const auto& [points, tier] : withBank) EXPECT_EQ(bank->CalculateTier(points), tier) << points;
    // UseBonusBank decides alone: the bank's tiers and points are filled in here as well, yet the
    // tier stops at 2, the top of the tracks.
    for (const int points : {300, 450, 10000}) EXPECT_EQ(noBank->CalculateTier(points), 2) << points;
    // The total counts tier 0 too: 1 + 2 + 3 = 6, so the highest tier index is 5. Without the bank
    // it is 1 + 2 = 3.
    EXPECT_EQ(bank->TotalTiers(), 6);
    EXPECT_EQ(noBank->TotalTiers(), 3);
    // What each tier needs to go on, and what it takes to reach it.
    const std::tuple<int, int, int> tiers[] = {{0, 100, 0},  {1, 200, 100}, {2, 50, 300},
                                               {4, 50, 400}, {5, 50, 450},  {6, -1, 500}};
    // Reaching tier 4 takes 100 + 200 + 2 * 50 = 400 points. Tier 5 is the top and still reports
    // 50, so progress can be measured past it. Index 6 lies beyond the tiers and needs -1, while
    // its cumulative sum simply runs on to 500.
    for (const auto& [tier, required, cumulative] : tiers) {
        EXPECT_EQ(bank->GetRequiredTierPoints(tier), required) << tier;
        EXPECT_EQ(bank->GetCumulativeRequiredPoints(tier), cumulative) << tier;
    }
    EXPECT_EQ(noBank->GetRequiredTierPoints(2), 0) << "the top of the tracks needs nothing without a bank";
}

TEST_F(BattlePassTest, ProgressInsideATierAndMultipliedPointsRoundUp) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    // 120 points pass the threshold of tier 1 at 100, which leaves 20 inside a tier that needs
    // another 100.
    pass.AddProgressPoints(120);
    EXPECT_EQ(pass.CurrentTier(), 1);
    EXPECT_EQ(pass.ProgressPoints(), 20);
    EXPECT_EQ(pass.RequiredPoints(), 100);
    pass.PointsMultiplierVariable().SetModifier("test", 1.5f, ValueScalingType::Multiplier);
    // OnAddProgressPoints is the method that point sources are bound to, and it applies the
    // multiplier: 7 * 1.5 = 10.5 becomes 11, so 120 grows to 131. Rounding down would give 130.
    pass.OnAddProgressPoints(7);
    EXPECT_EQ(pass.CumulativeProgressPoints(), 131);
    // The total is now far beyond the 500 points of the top, so the tier stops at 6, which is four
    // track tiers and two bank tiers.
    pass.AddProgressPoints(1000);
    EXPECT_EQ(pass.CurrentTier(), 6);
    EXPECT_EQ(pass.RequiredPoints(), 50);
    // The five are tiers 0 to 4 of the free track. Free lists only four rewards, so a tier that
    // was reached is counted even when no reward record stands behind it. The locked premium track
    // and the two bank tiers add nothing.
    EXPECT_EQ(pass.GetNumberOfUnclaimedRewards(), 5) << "only track tiers count, and only unlocked tracks";
}

TEST_F(BattlePassTest, ClaimingUpToATierTakesTheOpenTiersOfTheChosenTracks) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    // 300 points make tier 3 the current one, so tiers 0 to 3 are open. Claiming tier 1 alone
    // leaves a gap in the row that the later claims up to a tier have to step over.
    pass.AddProgressPoints(300);
    ASSERT_TRUE(pass.TryClaimReward(BattlePassClaimMode::Single, 1, Track("Free")));
    EXPECT_EQ(Coins(), 10);
    struct Step {
        // Runs before the coins are read and the events cleared, so its own effects stay out of
        // the step's results.
        std::function<void()> Before;
        BattlePassClaimMode Mode;
        int Tier;
        std::string Track;  ///< Empty for none.
        bool Claimed;
        int CoinsGained;
        std::vector<std::string> Events;
    };
    // The order matters, since each step works on what the earlier ones left. UpToTier 2 pays
    // tiers 0 and 2, 20 coins. Once Premium is open, UpToTierAllTracks 1 pays its tiers 0 and 1,
    // 200 coins, and reports one track because Free has nothing left there. All then takes tier 3
    // of Free and tiers 2 and 3 of Premium, 10 + 200 coins from two tracks.
    const Step steps[] = {
        // The lower open tiers come along with the one asked for, and the claimed one is left out.
        {{}, BattlePassClaimMode::UpToTier, 2, "Free", true, 20, {"UpToTier 2 1"}},
        {{}, BattlePassClaimMode::UpToTier, 2, "Free", false, 0, {}},
        // A locked track is refused outright.
        {{}, BattlePassClaimMode::UpToTier, 3, "Premium", false, 0, {}},
        {{}, BattlePassClaimMode::Single, 4, "Free", false, 0, {}},
        {[&] { pass.TryUnlockTrack(Track("Premium")); },
         BattlePassClaimMode::UpToTierAllTracks,
         1,
         "",
         true,
         200,
         {"UpToTierAllTracks 1 1"}},
        {{}, BattlePassClaimMode::All, -1, "", true, 10 + 200, {"All -1 2"}},
        {{}, BattlePassClaimMode::All, -1, "", false, 0, {}},
    };
    for (const Step& step : steps) {
        if (step.Before) step.Before();
        const int before = Coins();
        claims.clear();
        // The modes that span all tracks name none, so an empty track name is passed on as null.
        EXPECT_EQ(pass.TryClaimReward(step.Mode, step.Tier, step.Track.empty() ? nullptr : Track(step.Track)),
                  step.Claimed)
            << EnumName(step.Mode) << " " << step.Tier << " " << step.Track;
        EXPECT_EQ(Coins() - before, step.CoinsGained) << EnumName(step.Mode) << " " << step.Tier;
        EXPECT_EQ(claims, step.Events) << EnumName(step.Mode) << " " << step.Tier;
    }
    EXPECT_FALSE(pass.HasUnclaimedRewards());
}

// A claim from a button flies in from it; the template's metadata keeps that place for a claim that names none.
TEST_F(BattlePassTest, AClaimFliesInFromItsSourceAndAClaimWithoutOneLeavesThePlace) {
    std::string assets = PASS;
    // FlatTemplate is the one template in PASS that switches its bank off, so this line marks the
    // place for the metadata. The inserted line carries the four spaces of the template's other
    // fields; with another indent it would not belong to the template.
    const std::string flat = "UseBonusBank: false\n";
    assets.replace(assets.find(flat), flat.size(), flat + "    ClaimMetaData: !FlyInClaimMetaData {}\n");
    Boot(assets);
    auto& pass = *Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Load<SeasonModuleID>("Flat"));
    // The metadata object belongs to the template and is shared by its claims, so what one claim
    // writes into it is still there when the next one is made.
    auto* flyIn = Cast<FlyInClaimMetaData>(pass.Template()->ClaimMetaData().Get());
    ASSERT_NE(flyIn, nullptr);
    SceneObject& button = Spawn("components: [!RectTransform {}]");
    // At 0 points tier 0 is the only open tier, so a claim of tier 1 is turned down before the
    // button is written into the metadata.
    EXPECT_FALSE(pass.TryClaimReward(BattlePassClaimMode::Single, 1, Track("Free"), &button)) << "above the tier";
    EXPECT_FALSE(flyIn->SourcePosition.IsValid()) << "a claim refused at once touches nothing";
    ASSERT_TRUE(pass.TryClaimReward(BattlePassClaimMode::Single, 0, Track("Free"), &button));
    EXPECT_EQ(flyIn->SourcePosition._SourceTransform.Get(), &button);
    pass.AddProgressPoints(100);
    // The result is not asserted, because Flat has a single reward, at tier 0, and this claim is
    // made only for what it does to the source position.
    pass.TryClaimReward(BattlePassClaimMode::All, -1, nullptr);
    EXPECT_EQ(flyIn->SourcePosition._SourceTransform.Get(), &button);
}

// Rewards up to a tier carry their claimed flags when the claimed ones are asked for too.
TEST_F(BattlePassTest, RewardsUpToATierLeaveOutOrMarkTheClaimedOnes) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    pass.AddProgressPoints(200);
    ASSERT_TRUE(pass.TryClaimReward(BattlePassClaimMode::Single, 1, Track("Free")));
    // The rewards come in the order of their tiers, so flags can be compared by position: tiers 0
    // and 2 when the claimed one is left out, tiers 0, 1 and 2 with the claimed one in the middle
    // when it is included.
    const auto claimedFlags = [&](bool includeClaimed) {
        std::vector<bool> flags;
        for (const Ref<IRewardInstance>& reward :
             pass.GetTierRewardsUpToTier(2, *Track("Free"), includeClaimed)->Rewards())
            flags.push_back(reward->IsClaimed());
        return flags;
    };
    EXPECT_THAT(claimedFlags(false), ElementsAre(false, false));
    EXPECT_THAT(claimedFlags(true), ElementsAre(false, true, false));
}

// A tier's reward is generated in the context that the pass's template gives.
TEST_F(BattlePassTest, ATiersRewardIsGeneratedInTheTemplatesContext) {
    Boot(PASS);
    auto& flat = *Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Load<SeasonModuleID>("Flat"));
    // Drops whatever was asked for during the boot, so the count below belongs to this claim.
    CountingContextProvider::Asked = 0;
    flat.AddProgressPoints(100);
    ASSERT_TRUE(flat.TryClaimReward(BattlePassClaimMode::Single, 0, Track("Free")));
    EXPECT_EQ(Coins(), 7);
    // At least one is required and not an exact number: how often a whole claim generates its
    // reward is left open, unlike the single GetTierReward call of the next test.
    EXPECT_GE(CountingContextProvider::Asked, 1);
}

// A record knows its pass once the pass starts, and generates in its template's context; tracks rank by index; the
// season service gains the passes' analytics.
TEST_F(BattlePassTest, ATrackRecordGeneratesInItsPassesContextAndTracksRankByIndex) {
    Boot(PASS);
    auto& flat = *Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Load<SeasonModuleID>("Flat"));
    const BattlePassTrackRecord& record = flat.Tracks().at(0);
    CountingContextProvider::Asked = 0;
    // Flat's track lists one reward, so index 0 is its last valid tier and index 1 is already
    // beyond it. A tier or bank without a reward gives an EmptyRewardInstance and not null, so
    // callers can use the result without a null check.
    EXPECT_FALSE(Cast<EmptyRewardInstance>(record.GetTierReward(0).Get()));
    EXPECT_EQ(CountingContextProvider::Asked, 1);
    EXPECT_TRUE(Cast<EmptyRewardInstance>(record.GetTierReward(1).Get())) << "beyond its tiers";
    // The pointer leads into the record's own list and is no copy, so it must not be kept longer
    // than the record. Here, unlike with the rewards, a missing tier does give null.
    EXPECT_EQ(record.GetTierGeneratorRecord(0), &record.RewardTiers()[0]);
    EXPECT_EQ(record.GetTierGeneratorRecord(1), nullptr);
    EXPECT_TRUE(Cast<EmptyRewardInstance>(record.GetBonusBankReward().Get())) << "it has no bank reward";

    const Ref<BattlePassTrackDefinition> free = Track("Free");
    const Ref<BattlePassTrackDefinition> premium = Track("Premium");
    EXPECT_EQ(premium->CompareTo(free.Get()), 1);
    EXPECT_EQ(free->CompareTo(premium.Get()), -1);
    EXPECT_EQ(free->CompareTo(free.Get()), 0);
    // A null counts as lower than a track, as if its index came before the first one.
    EXPECT_EQ(free->CompareTo(nullptr), 1);
    EXPECT_EQ(premium->ToString(), premium->UniqueID());

    EXPECT_TRUE(Seasons().Owner().GetComponent<BattlePassAnalyticsModule>()) << "the passes report to analytics";
}

TEST_F(BattlePassTest, UnclaimedRewardsCountOnlyTheTracksThatThePassLists) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    pass.AddProgressPoints(200);
    // Takes tiers 0 to 2 of Free, so anything counted afterwards could come only from the track
    // added to the save.
    pass.TryClaimReward(BattlePassClaimMode::All, -1, nullptr);
    ASSERT_FALSE(pass.HasUnclaimedRewards());
    // A save from a version whose pass had a third track.
    pass.SaveData()->AddUnlockedTrack(*Track("Gone"));
    // Gone is unlocked in the save but is not among the module's Tracks. A count that went by the
    // saved unlocks would report its three open tiers; a count that goes by the listed tracks
    // reports 0.
    EXPECT_EQ(pass.GetNumberOfUnclaimedRewards(), 0);
    EXPECT_FALSE(pass.HasUnclaimedRewards());
}

// The pass's two badges: a new season until the pass is seen, and rewards while a tier waits on a pass that is open.
TEST_F(BattlePassTest, TheBadgesShowANewSeasonUntilItIsSeenAndRewardsWhileATierWaitsOnAnOpenPass) {
    std::string assets = PASS;
    // These two lines follow each other only in the S/Pass module, since S/Other is written on a
    // single line, so the requirement lands in the right pass. It is indented by eight spaces like
    // the module's other fields.
    const std::string module = "        ID: S/Pass\n        Template: S/Template\n";
    assets.replace(assets.find(module), module.size(), module + "        UnlockRequirement: !TestLever {}\n");
    assets += R"(
  NewSeason: !GlobalNotificationHolder {}
  Rewards: !GlobalNotificationHolder {}
  Badges: !BattlePassGlobalData
    PassData: [{SeasonModuleID: S/Pass, NewSeasonNotification: S/NewSeason, NewRewardNotificationHolder: S/Rewards}]
)";
    Boot(assets);
    const auto badge = [](const std::string& name) {
        return Load<GlobalNotificationHolder>(name)->OwnNotificationsCount();
    };
    BattlePassSeasonModule& pass = Pass();
    // This is the requirement object that the running module holds, so setting the lever changes
    // the pass at once and needs no reload.
    TestLever& unlock = *Cast<TestLever>(pass.UnlockRequirement().Get());
    EXPECT_EQ(badge("NewSeason"), 1);
    EXPECT_EQ(badge("Rewards"), 0) << "tier 0 waits, but the pass is locked";
    unlock.Set(true);
    EXPECT_EQ(badge("Rewards"), 1);
    pass.MarkAsSeen();
    EXPECT_EQ(badge("NewSeason"), 0);
    // At 0 points tier 0 is all there is to claim, so one claim clears the badge. The 100 points
    // added afterwards open tier 1 and bring it back.
    ASSERT_TRUE(pass.TryClaimReward(BattlePassClaimMode::All, -1, nullptr));
    EXPECT_EQ(badge("Rewards"), 0);
    pass.AddProgressPoints(100);
    EXPECT_EQ(badge("Rewards"), 1) << "the next tier waits";
    // Tier 1 still waits, yet the badge goes: it needs both a waiting reward and an open pass, and
    // follows changes of either.
    unlock.Set(false);
    EXPECT_EQ(badge("Rewards"), 0);
    pass.SetHasSeen(false);
    EXPECT_EQ(badge("NewSeason"), 1);
}

// The next season carries the same pass and starts after this one, upcoming and then announced: the badges stay those
// of the pass that the views show.
TEST_F(BattlePassTest, TheNextSeasonsPassLeavesTheBadgesToThePassThatTheViewsShow) {
    // Winter's 60 days end on 1 April, the moment yule starts, and yule is announced 172800
    // seconds, two days, before that. From 30 March on there is a running pass and an announced
    // one under the same module id.
    Boot(std::string(PASS) + R"(
  NewSeason: !GlobalNotificationHolder {}
  Rewards: !GlobalNotificationHolder {}
  Badges: !BattlePassGlobalData
    PassData: [{SeasonModuleID: S/Pass, NewSeasonNotification: S/NewSeason, NewRewardNotificationHolder: S/Rewards}]
  Yule: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: yule, StartDate: "2024-04-01T00:00:00Z", Duration: 864000,
                                   AnnounceSeason: true, AnnounceOffset: 172800}]
    ModulesTemplates:
      - !BattlePassSeasonModule {ID: S/Pass, Template: S/Template, Tracks: [{TrackDefinition: S/Free, UnlockedByDefault: true}]}
)");
    const auto badges = [] {
        return std::pair(Load<GlobalNotificationHolder>("NewSeason")->OwnNotificationsCount(),
                         Load<GlobalNotificationHolder>("Rewards")->OwnNotificationsCount());
    };
    // These asserts secure the setting. If yule were not loaded and still to come, the badge
    // values below would say nothing about choosing between two passes.
    ASSERT_EQ(Season(1).ID()->ID(), "yule");
    ASSERT_EQ(State(1), "Upcoming");
    ASSERT_EQ(Pass().ParentSeason(), &Season(0));
    EXPECT_EQ(badges(), std::pair(1, 1)) << "the winter's pass is new and its tier 0 waits";

    // Seen and emptied, winter's pass gives 0 and 0, while yule's untouched pass would give 1 and
    // 1. The two are as far apart as they can be, so badges bound to the wrong pass are noticed.
    Pass().MarkAsSeen();
    ASSERT_TRUE(Pass().TryClaimReward(BattlePassClaimMode::All, -1, nullptr));
    EXPECT_EQ(badges(), std::pair(0, 0));
    SkipTo(DateTime(2024, 3, 31, 0, 0, 0, DateTimeKind::Utc));
    ASSERT_EQ(State(1), "Announced");
    // Restarting binds the badges afresh while both passes exist, which checks the choice at
    // start-up and not only the reaction to a change of state.
    Reboot();
    ASSERT_EQ(Pass().ParentSeason(), &Season(0));
    EXPECT_EQ(badges(), std::pair(0, 0)) << "the yule's pass, new with its tier 0, is not yet the one shown";
}

TEST_F(BattlePassTest, AnAutomaticPassClaimsEveryOpenTrackTierAsTheTierRisesOrATrackOpens) {
    std::string assets = PASS;
    const std::string module = "        ID: S/Pass\n        Template: S/Template\n";
    assets.replace(assets.find(module), module.size(), module + "        DefaultClaimMode: Auto\n");
    Boot(assets);
    BattlePassSeasonModule& pass = Pass();
    // Three listeners write into this one list, so the order between level-up, claim and change of
    // points is compared as well as their presence.
    std::vector<std::string> heard;
    pass.TierLevelUp.AddListener(Self(), [&](int tier, int) { heard.push_back(fmt::format("tier {}", tier)); });
    pass.ProgressPointsChanged.AddListener(Self(), [&](int total, int) { heard.push_back(fmt::format("{}", total)); });
    AGame::GlobalEventAggregator().Register(Self(), [&](const BattlePassRewardClaimedEvent& claimed) {
        heard.push_back(fmt::format("{} {} {}", claimed.ClaimType, claimed.Tier, claimed.BpTrack.size()));
    });
    // 250 points reach tier 2 and claim tiers 0 to 2 of Free, 30 coins, before the new total is
    // announced. Ten more raise no tier and claim nothing. Opening Premium claims its three open
    // tiers at once. 460 points stand on bank tier 5: Free pays tier 3, its last reward, and
    // Premium pays tiers 3 and 4, so 10 + 200. The jump from tier 2 to 5 is heard as a single
    // level-up.
    const struct {
        std::function<void()> Act;
        int CoinsGained;
        std::vector<std::string> Heard;
    } steps[] = {
        {[&] { pass.AddProgressPoints(250); }, 30, {"tier 2", "Auto -1 1", "250"}},
        {[&] { pass.AddProgressPoints(10); }, 0, {"260"}},
        {[&] { pass.TryUnlockTrack(Track("Premium")); }, 300, {"Auto -1 1"}},
        // The bank tiers are not claimed: the bank has its own claim.
        {[&] { pass.AddProgressPoints(200); }, 10 + 200, {"tier 5", "Auto -1 2", "460"}},
    };
    for (const auto& step : steps) {
        const int before = Coins();
        heard.clear();
        step.Act();
        EXPECT_EQ(Coins() - before, step.CoinsGained);
        EXPECT_EQ(heard, step.Heard);
    }
    EXPECT_FALSE(pass.HasUnclaimedRewards());
    // 460 points are past the first bank threshold of 450, so one bank tier is still owed after
    // all automatic claims.
    EXPECT_TRUE(pass.IsBonusBankClaimable());
}

TEST_F(BattlePassTest, TheBankPaysEveryDueTierOfTheBestTrackInOneClaim) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    // 400 points end the track tiers. The bank starts here with nothing in it, and its first tier
    // falls due at 450.
    pass.AddProgressPoints(400);
    ASSERT_EQ(pass.CurrentTier(), 4);
    EXPECT_EQ(std::pair(pass.BonusBankTiers(), pass.BonusBankRequiredPoints()), std::pair(2, 50));
    EXPECT_FALSE(pass.IsBonusBankClaimable()) << "at the last track tier";
    // 500 points make both bank tiers due. Premium is opened only after they were reached, and
    // still its reward counts for both: 2 * 5000 = 10000. Free's 1000 is replaced by it and not
    // added.
    pass.AddProgressPoints(100);
    pass.TryUnlockTrack(Track("Premium"));
    ASSERT_TRUE(pass.IsBonusBankClaimable());
    EXPECT_TRUE(pass.TryClaimBonusBankReward(nullptr));
    EXPECT_EQ(Coins(), 10000);
    // The bank counts tiers paid and not claims made. Two were due and two are counted, so the
    // repeated claim finds nothing left.
    EXPECT_EQ(pass.BonusBankClaimedCount(), 2);
    EXPECT_FALSE(pass.TryClaimBonusBankReward(nullptr));
}

TEST_F(BattlePassTest, ASkipRaisesTheTierKeepingProgressAndIsRefusedWhereItWouldRaiseNothing) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    pass.AddProgressPoints(150);
    // The price covers the whole tier, 100 points at 1 gem each, and not just the 50 points that
    // are still missing.
    EXPECT_EQ(pass.GetCurrentTierSkipCost().Value(), 100);
    // The skip adds the tier's full 100 points, so 150 becomes 250 and the 50 already earned carry
    // over into tier 2. The test gives the player no gems and the skip still succeeds: collecting
    // the price is up to the caller, as the skip window does.
    ASSERT_TRUE(pass.TrySkipTier());
    EXPECT_EQ(pass.CurrentTier(), 2);
    EXPECT_EQ(pass.ProgressPoints(), 50);
    // 250 + 500 = 750 is past the top at 500. The refused skip must leave that total untouched,
    // which is checked after it.
    pass.AddProgressPoints(500);
    ASSERT_EQ(pass.CurrentTier(), 6);
    EXPECT_FALSE(pass.CanSkipTier());
    EXPECT_FALSE(pass.TrySkipTier()) << "at the top";
    EXPECT_EQ(pass.CumulativeProgressPoints(), 750);

    // This template sets no SkipTierCost and its tier 0 needs 0 points, so the price comes back as
    // a default CurrencyAmount and not as an amount in some currency.
    const auto flat = LoadText<BattlePassSeasonTemplate>(
        "!BattlePassSeasonTemplate {RequiredTrackTierPoints: [0, 100], UseBonusBank: false}");
    EXPECT_EQ(flat->GetTierSkipCost(0), CurrencyAmount()) << "skips without a price";
}

TEST_F(BattlePassTest, PointsCountOnlyWhileTheSeasonRuns) {
    Boot(PASS);
    // The test holds this source itself so that it can dispatch points by hand. The controller is
    // terminated first to let go of the sources it started with, then wired anew so that a
    // dispatch arrives at OnAddProgressPoints.
    const auto source = New<RunEndedPointsListener>();
    BattlePassPointController& controller = Pass().PointController();
    controller.Terminate();
    controller.Initialize(Pass(), {source}, Action<int>(&Pass(), &BattlePassSeasonModule::OnAddProgressPoints));
    // The flag is the gate between a source and the pass. It is set directly here to test the gate
    // apart from the season's state, and the 30 points dispatched while it is off are not added.
    controller.IsActive = true;
    source->Dispatch(30);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 30);
    controller.IsActive = false;
    source->Dispatch(30);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 30);
}

TEST_F(BattlePassTest, TheSeasonCurrencyIsResetAndCompensatedOnceWhenTheSeasonEndsOffline) {
    Boot(PASS);
    // Holding 120 with a reset to 10 tells two rules apart: paying for each unit held gives 120 *
    // 3 = 360 coins, paying only for the 110 taken away would give 330.
    Pocket("Tokens").Set(120);
    Quit();
    // 45 days from 20 February is 5 April, four days after the season's end. The jump lies between
    // Quit and Start, so the end has to be noticed at the next start.
    Clock::Skip(TimeSpan::FromDays(45));
    Start();
    // 120 held, reset to 10: every unit held is paid, in one roll of the bundle.
    EXPECT_EQ(Pocket("Tokens").Value(), 10);
    EXPECT_EQ(Coins(), 360);
    const auto* reset = Season().TryGetModule<ResetCurrencyOnSeasonEndModule>(*Load<SeasonModuleID>("Reset"));
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->UniqueID(), "ResetCurrency_tokens") << "named after the analytics ids of what it resets";
    // This saved mark tells a later start that the tokens were already paid for; the reboot below
    // checks that the coins stay at 360.
    EXPECT_TRUE(reset->SaveData()->WasCompensated());
    // There is no window manager here, so the claim window that shows the compensation cannot open.
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("WindowManager is missing")));
    Reboot();
    TakeErrors();
    EXPECT_EQ(Pocket("Tokens").Value(), 10);
    EXPECT_EQ(Coins(), 360) << "compensated once";
}

TEST_F(BattlePassTest, OnlyTheActivePassOfAMultiPassEarnsAndAnUnlistedSavedPassGivesWayToTheFirst) {
    Boot(PASS);
    auto* multi = Season().TryGetModule<MultiBattlePassSeasonModule>(*Load<SeasonModuleID>("Multi"));
    ASSERT_TRUE(multi);
    const auto other = Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Load<SeasonModuleID>("Other"));
    // Multi lists Other before Pass, while the season lists the S/Pass module first. The order
    // inside the multi pass is the one that decides.
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Load<SeasonModuleID>("Other")) << "the first listed";
    EXPECT_TRUE(other->PointController().IsActive);
    EXPECT_FALSE(Pass().PointController().IsActive);

    // Reset is a module of this season but no member of the multi pass. It is written straight
    // into the save data, so the bad value is met when the save is read at the next start and not
    // when it is set.
    multi->SaveData()->SetCurrentActiveBattlePassModule(Load<SeasonModuleID>("Reset"));
    Quit();
    Start();
    // Fetched again because the earlier pointer belongs to the session that was quit.
    multi = Season().TryGetModule<MultiBattlePassSeasonModule>(*Load<SeasonModuleID>("Multi"));
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Load<SeasonModuleID>("Other"));
    multi->SetActiveBattlePassModule(Load<SeasonModuleID>("Pass"));
    EXPECT_TRUE(Pass().PointController().IsActive);
}

/// A season as a build with one pass saved it: tiers of 100, the free track paying 10 coins a tier.
constexpr const char* ONE_PASS = R"(
  Coins: !CurrencyDefinitionInt {AnalyticsID: coins}
  Gems: !CurrencyDefinitionInt {AnalyticsID: gems}
  ClaimWindowScene: {components: []}
  ClaimWindow: !WindowDefinition {TemplateReference: S/ClaimWindowScene}
  Pass: !SeasonModuleID {}
  Ember: !SeasonModuleID {}
  Passes: !SeasonModuleID {}
  Free: !BattlePassTrackDefinition {Index: 0}
  Template: !BattlePassSeasonTemplate {RequiredTrackTierPoints: [100, 100], SkipTierCost: {Currency: S/Gems, Amount: 1}}
  _Pass:
    !BattlePassSeasonModule
    ID: S/Pass
    Template: S/Template
    Tracks: [{TrackDefinition: S/Free, UnlockedByDefault: true, RewardTiers: [
      {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 10}}, {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 10}},
      {Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 10}}]}]
  Winter: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: winter, StartDate: "2024-02-01T00:00:00Z", Duration: 5184000}]
    ModulesTemplates: [{use: S/_Pass}]
)";

/// The next build's season: a second pass, and a multi pass that lists the first one first.
constexpr const char* TWO_PASSES = R"(
  Winter: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: winter, StartDate: "2024-02-01T00:00:00Z", Duration: 5184000}]
    ModulesTemplates:
      - {use: S/_Pass}
      - !BattlePassSeasonModule {ID: S/Ember, Template: S/Template, Tracks: [{TrackDefinition: S/Free, UnlockedByDefault: true}]}
      - !MultiBattlePassSeasonModule {ID: S/Passes, BattlePassModules: [S/Pass, S/Ember]}
)";

TEST_F(BattlePassTest, ASecondPassJoinsASeasonSavedWithOnePassWhichKeepsItsProgressAndGoesOnEarning) {
    Boot(ONE_PASS);
    // 150 points open tiers 0 and 1, and only tier 0 is claimed below. That leaves one tier in
    // each state, so the new content can be checked for keeping both apart.
    Pass().AddProgressPoints(150);
    ASSERT_TRUE(Pass().TryClaimReward(BattlePassClaimMode::Single, 0, Track("Free")));
    ASSERT_EQ(Coins(), 10);
    Quit();
    std::string next = ONE_PASS;
    // Everything from the season definition on is replaced, while the ids and the shared _Pass
    // block before it stay. The season keeps its ID and start date and the pass keeps S/Pass, so
    // the saved progress meets the same names again.
    next.replace(next.find("  Winter:"), std::string::npos, TWO_PASSES);
    AddContent("S", std::string("assets:") + SAVE + next);
    // The new text has to be added and the global data loaded before Start, because the seasons
    // are set up from it.
    LoadGlobalData();
    Start();

    auto* multi = Season().TryGetModule<MultiBattlePassSeasonModule>(*Load<SeasonModuleID>("Passes"));
    ASSERT_TRUE(multi);
    auto* ember = Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Load<SeasonModuleID>("Ember"));
    ASSERT_TRUE(ember);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 150);
    EXPECT_EQ(Pass().CurrentTier(), 1);
    EXPECT_EQ(Pass().GetRewardState(0, *Track("Free")), BattlePassTierState::Claimed);
    EXPECT_EQ(Pass().GetRewardState(1, *Track("Free")), BattlePassTierState::Unclaimed);
    // The save with one pass holds no choice for a multi pass, so the first listed one earns.
    // Listing Ember first would have stopped the player's own pass from earning after the update.
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Load<SeasonModuleID>("Pass"));
    EXPECT_TRUE(Pass().PointController().IsActive);
    EXPECT_FALSE(ember->PointController().IsActive);
    // The added pass starts from nothing and takes over none of the older pass's 150 points,
    // although both use the same template and track.
    EXPECT_EQ(ember->CumulativeProgressPoints(), 0);

    // The choice is the player's from now on, and is saved beside the passes.
    multi->SetActiveBattlePassModule(Load<SeasonModuleID>("Ember"));
    Reboot();
    multi = Season().TryGetModule<MultiBattlePassSeasonModule>(*Load<SeasonModuleID>("Passes"));
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Load<SeasonModuleID>("Ember"));
    EXPECT_FALSE(Pass().PointController().IsActive);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 150);
    // The choice is stored under the key ProgressPoints. Its quotes are escaped because this piece
    // of JSON is kept as a string inside the season file.
    EXPECT_THAT(Written("seasons.dat"), HasSubstr(R"(\"ProgressPoints\":\"Ember\")"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(BattlePassTest, TheUnlockedRequirementFollowsTheTrackAndLetsGoOfAnEndedPass) {
    Boot(PASS);
    const auto requirement = LoadText<SharedRequirementDefinition>(
                                 "!SharedRequirementDefinition\nRequirement: !BattlePassUnlockedRequirement "
                                 "{BattlePassID: S/Pass, BattlePassTrack: S/Premium}")
                                 ->Requirement();
    int signals = 0;
    requirement->StartListening({Self(), [&] { ++signals; }});
    RunFrames();
    EXPECT_FALSE(requirement->Evaluate());
    // Signals raised when listening began are dropped, so the two counts below belong to the two
    // unlocks.
    signals = 0;
    Pass().TryUnlockTrack(Track("Gone"));
    EXPECT_EQ(signals, 0) << "another track";
    Pass().TryUnlockTrack(Track("Premium"));
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(requirement->Evaluate());
    // The season ended on 1 April. The requirement asks for a running pass as well as for the
    // track, so it turns false even though Premium was unlocked a moment ago.
    SkipTo(DateTime(2024, 4, 2, 0, 0, 0, DateTimeKind::Utc));
    ASSERT_EQ(State(), "Ended");
    EXPECT_FALSE(requirement->Evaluate()) << "the pass no longer runs";
    requirement->StopListening({Self(), [&] { ++signals; }});
}

TEST_F(BattlePassTest, ATrackUnlockRewardUnlocksItsTrackOnceAndOnlyInARunningPass) {
    Boot(PASS);
    // The claimer is called directly and not through the global one, so each claim's own result
    // can be checked next to its error.
    const auto claimer = New<BattlePassRewardClaimer>();
    const auto claim = [&](const std::string& pass) {
        return claimer->TryClaim(*New<BattlePassRewardInstance>(Load<SeasonModuleID>(pass), Track("Premium")));
    };
    EXPECT_TRUE(claim("Pass"));
    EXPECT_TRUE(Pass().IsTrackUnlocked(*Track("Premium")));
    EXPECT_FALSE(claim("Pass")) << "bought a second time";
    // Multi does name a running module, but one of another type, so looking it up as a battle pass
    // finds nothing. Each of the two refusals leaves its own error.
    EXPECT_FALSE(claim("Multi")) << "no pass of that id runs";
    EXPECT_THAT(TakeErrors(), ElementsAre("[BattlePassRewardClaimer] Track couldn't be unlocked",
                                          "[BattlePassRewardClaimer] Battle Pass Module not found"));
}

TEST_F(BattlePassTest, AResolverControllerShowsTheSeasonInProgressAndLetsItGoWhenItEnds) {
    Boot(PASS);
    // The path "#" means the object itself, so one ToggleActiveObjects serves both as the sign for
    // an available season and as the pass component's module toggle.
    SceneObject& view = Spawn(R"(components:
  - !Panel {}
  - !ToggleActiveObjects {}
  - !ResolverSeasonController
    AvailabilityToggle: "#"
    Components: [!BattlePassDisplayComponent {ID: S/Pass, ModuleToggle: "#"}])");
    const auto* controller = view.GetComponent<ResolverSeasonController>();
    EXPECT_EQ(controller->Season(), &Season());
    EXPECT_TRUE(view.GetComponent<ToggleActiveObjects>()->State());
    SkipTo(DateTime(2024, 4, 2, 0, 0, 0, DateTimeKind::Utc));
    RunFrames(2);
    EXPECT_EQ(controller->Season(), nullptr);
    EXPECT_FALSE(view.GetComponent<ToggleActiveObjects>()->State());
}

TEST_F(BattlePassTest, TheMultiplierWindowMultipliesPointsAndShowsItsFactorWhileItRuns) {
    Boot(PASS);
    SceneObject& view = Spawn(R"(components:
  - !Text {}
  - !ToggleActiveObjects {}
  - !ResolverSeasonController
    Components: [!BattlePassPointsMultiplierComponent {ID: S/Boost, ModuleToggle: "#", MultiplierText: "#"}])");
    const auto* shown = view.GetComponent<ToggleActiveObjects>();
    EXPECT_FALSE(shown->State());
    // The window opens two days before the season's end, on 30 March: ten days from 20 February to
    // 1 March and 29 more make 39.
    EXPECT_NEAR(TimerDays("Boost_Start"), 39, 0.0001) << "wakes the module at its start";
    Pass().OnAddProgressPoints(3);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 3);
    // Two days before the end of the season, which the season's own timer does not mark.
    SkipTo(DateTime(2024, 3, 30, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_EQ(State(), "InProgress");
    // The content sets no factor, so the module's default of 5 applies: 3 * 5 = 15 on top of the 3
    // points earned before the window makes 18. The clock stands one second past the window's
    // start.
    Pass().OnAddProgressPoints(3);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 18);
    EXPECT_TRUE(shown->State());
    EXPECT_EQ(view.GetComponent<Text>()->GetText(), "5");
}

TEST_F(BattlePassTest, ClaimedTracksAreReportedAsAJsonListOfTheirIds) {
    // No tracks still have to give a valid JSON list and not an empty text.
    EXPECT_EQ(BattlePassAnalyticsModule::GetTrackJson({}), "[]");
    AddContent("T",
               "assets:\n  Free: !BattlePassTrackDefinition {}\n  Gold: !BattlePassTrackDefinition {UniqueID: gold}");
    // Free sets no UniqueID and is reported by its asset name, while Gold is reported by the id it
    // sets.
    EXPECT_EQ(BattlePassAnalyticsModule::GetTrackJson({Assets::Load<BattlePassTrackDefinition>("T/Free"),
                                                       Assets::Load<BattlePassTrackDefinition>("T/Gold")}),
              R"(["Free","gold"])");
}

TEST_F(BattlePassTest, ClaimsSkipsAndTheBankAreReportedWithTheirTiersAndTracks) {
    const Ref<RecordedAnalytics> platform = New<RecordedAnalytics>();
    // The filters keep the pass's own events and the parameters compared below, so the exact lines
    // do not depend on what else is reported.
    platform->KeepsEvent = [](const std::string& name) { return name.starts_with("bp_"); };
    platform->KeepsParameter = [](const std::string& name) {
        return name.starts_with("bp_") || name == "season_name" || name == "claim_type" || name == "rewards";
    };
    // The recorder is installed and its service loaded before Boot, so that analytics is in place
    // when the seasons start.
    const auto installed = platform->Install();
    LoadTemplate(RecordedAnalytics::SERVICE_TEMPLATE);
    Boot(PASS);
    RunFrames(2);
    // From 0 points the skip adds 100 and raises tier 0 to 1, which are the old and new tiers in
    // the first line. The 400 points after it make 500, tier 6, so tier 4 is open for the claim.
    ASSERT_TRUE(Pass().TrySkipTier());
    Pass().AddProgressPoints(400);
    // Free has no reward record for tier 4, and yet the claim succeeds and is reported, since the
    // tier itself was reached.
    ASSERT_TRUE(Pass().TryClaimReward(BattlePassClaimMode::Single, 4, Track("Free")));
    Pass().AddProgressPoints(100);
    ASSERT_TRUE(Pass().TryClaimBonusBankReward(nullptr));
    RunFrames(2);
    // Exactly three events: gaining points and rising through tiers send none of their own with
    // the bp_ prefix.
    ASSERT_EQ(platform->Lines.size(), 3u);
    EXPECT_EQ(platform->Lines[0], "bp_tier_skipped season_name=winter bp_type=Pass bp_tier_old=0 bp_tier_new=1");
    // Only the beginning is compared, up to the rewards parameter, so the format of the reward
    // list stays free to change.
    EXPECT_THAT(
        platform->Lines[1],
        testing::StartsWith(
            R"(bp_reward_claimed season_name=winter bp_type=Pass bp_track=["Free"] bp_tier=4 claim_type=Single rewards=)"));
    EXPECT_THAT(platform->Lines[2], testing::StartsWith("bp_bb_claimed season_name=winter bp_type=Pass rewards="));
}

/// A pass in a season of 14 days from 1 March, announced 2 days before, whose frame runs a day past its end; runs
/// pay 10 points.
constexpr const char* ANNOUNCED_PASS = R"(
  ClaimWindowScene: {components: []}
  ClaimWindow: !WindowDefinition {TemplateReference: S/ClaimWindowScene}
  Pass: !SeasonModuleID {}
  Frame: !SeasonModuleID {}
  Free: !BattlePassTrackDefinition {Index: 0}
  Template: !BattlePassSeasonTemplate
    RequiredTrackTierPoints: [100, 100]
    PointsListeners: [!RunEndedPointsListener {PointsPerRun: 10}]
  Spring: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: spring, StartDate: "2024-03-01T00:00:00Z", Duration: 1209600,
                                   AnnounceSeason: true, AnnounceOffset: 172800}]
    ModulesTemplates:
      - !BattlePassSeasonModule {ID: S/Pass, Template: S/Template, Tracks: [{TrackDefinition: S/Free, UnlockedByDefault: true}]}
      - !TimedSeasonModule {ID: S/Frame, Start: {Anchor: Start}, End: {Anchor: End, TimeSpan: 86400}}
)";

TEST_F(BattlePassTest, ASourcesPointsCountWhileTheSeasonIsInProgressOrInOvertimeOnly) {
    Boot(ANNOUNCED_PASS);
    // Taken from the season and not looked up as the active module, because the season has not
    // begun when the game boots on 20 February.
    auto* pass = Season().TryGetModule<BattlePassSeasonModule>(*Load<SeasonModuleID>("Pass"));
    ASSERT_TRUE(pass);
    // The event takes the whole route, from the global aggregator through the listener in the
    // template to the pass, where an earlier test dispatches to the controller by hand.
    const auto runEnds = [] { AGame::GlobalEventAggregator().Trigger(RunEndedEvent{}); };
    struct Step {
        DateTime At;
        const char* State;
        int Points;  ///< After a run ends then.
    };
    // Each step lies one second past an edge. The season is announced on 28 February, two days
    // before its start, and its 14 days end on 15 March. The timed module runs one day longer,
    // which makes that day overtime, and all is over on 16 March. The totals add up, so 20 in the
    // last row means that the run there earned nothing.
    const Step steps[] = {
        {DateTime(2024, 2, 28, 0, 0, 1, DateTimeKind::Utc), "Announced", 0},
        {DateTime(2024, 3, 1, 0, 0, 1, DateTimeKind::Utc), "InProgress", 10},
        {DateTime(2024, 3, 15, 0, 0, 1, DateTimeKind::Utc), "Overtime", 20},
        {DateTime(2024, 3, 16, 0, 0, 1, DateTimeKind::Utc), "Ended", 20},
    };
    for (const Step& step : steps) {
        SkipTo(step.At);
        ASSERT_EQ(State(), step.State);
        runEnds();
        EXPECT_EQ(pass->CumulativeProgressPoints(), step.Points) << step.State;
    }
}

// Takes the place of a pass's controller and adds up what it hears, so being called twice for one
// dispatch shows as a doubled total.
class PointsEar final : public Object {
public:
    void Heard(int points) { Total += points; }
    int Total = 0;
};

// A pass's controller added twice to a source would count every point twice.
TEST_F(BattlePassTest, ASourceCallsEachListenerOnceHoweverOftenItWasAdded) {
    const auto source = New<RunEndedPointsListener>();
    const auto ear = New<PointsEar>();
    // The source has to recognise this action as the same one by its object and method, both when
    // it is added again and when it is removed.
    const Action<int> heard(ear.Get(), &PointsEar::Heard);
    source->AddListener(heard);
    source->AddListener(heard);
    // An empty action may be added without harm: the dispatch that follows must not try to call
    // it.
    source->AddListener({});
    source->Dispatch(3);
    EXPECT_EQ(ear->Total, 3);
    // One removal is enough after two additions, since only one entry was kept.
    source->RemoveListener(heard);
    source->Dispatch(3);
    EXPECT_EQ(ear->Total, 3) << "removed";
}

/// The cells of the tier list, and the windows of the pass, as bare as their controllers allow.
constexpr const char* VIEWS = R"(assets:
  _Reward:
    components:
      - !BattlePassRewardInstanceDisplay {ClaimButton: "#Claim", RewardState: "#"}
      - !MultiStateObjectBehaviour {CurrentState: Locked, StatePresets: [{StateID: Locked}, {StateID: Unclaimed}, {StateID: Claimed}, {StateID: NotPurchased}]}
    children: [{name: Claim, components: [!RectTransform {}, !Graphic {}, !Button {}]}]
  Tier:
    components:
      - !RectTransform {Size: [400, 50]}
      - !BattlePassTierDisplay {SkipTierButton: "#Skip", CurrentTierState: "#", IsLastToggle: "#Last", RewardDisplays: [{Track: S/Free, Display: "#Free"}, {Track: S/Premium, Display: "#Premium"}]}
      - !MultiStateObjectBehaviour {CurrentState: Locked, StatePresets: [{StateID: Locked}, {StateID: Unlocked}, {StateID: Current}, {StateID: Next}]}
    children:
      - {name: Last, components: [!ToggleActiveObjects {}]}
      - {name: Skip, components: [!RectTransform {}, !Graphic {}, !Button {}]}
      - {name: Free, use: Views/_Reward}
      - {name: Premium, use: Views/_Reward}
  Bank:
    components:
      - !RectTransform {Size: [400, 70]}
      - !BattlePassBonusBankDisplay {MainState: "#", DescParams: "#Text", ClaimButton: "#Claim"}
      - !MultiStateObjectBehaviour {CurrentState: Disabled, StatePresets: [{StateID: Disabled}, {StateID: Empty}, {StateID: ReadyToClaim}, {StateID: Completed}]}
    children:
      - {name: Text, components: [!Text {String: BpTests/Bank}]}
      - {name: Claim, components: [!RectTransform {}, !Graphic {}, !Button {}]}
  Header: {components: [!RectTransform {Size: [400, 30]}, !BattlePassScrollerItem {}]}
  SkipScene:
    components: [!BattlePassSkipTierWindow {PurchaseButton: "#Buy"}]
    children: [{name: Buy, components: [!RectTransform {}, !Graphic {}, !Button {}, !PurchaseWithCurrencyButton {PurchaseButton: "#"}]}]
  Skip: !WindowDefinition {TemplateReference: Views/SkipScene}
  _Swap:
    components: [!SeasonSwapButton {Button: "#Button", AvailableToggle: "#Available", ActiveToggle: "#Active", SelectedToggle: "#Selected"}]
    children:
      - {name: Button, components: [!RectTransform {}, !Graphic {}, !Button {}]}
      - {name: Available, components: [!ToggleActiveObjects {}]}
      - {name: Active, components: [!ToggleActiveObjects {}]}
      - {name: Selected, components: [!ToggleActiveObjects {}]}
  PassesScene:
    components:
      - !BattlePassWindow {}
      - !ResolverSeasonController
        Components: [!MultiBattlePassComponent {ID: S/Multi, SeasonSwapButton: ["#A", "#B"], PassActiveToggle: "#Active"}]
    children:
      - {name: Active, components: [!ToggleActiveObjects {}]}
      - {name: A, use: Views/_Swap}
      - {name: B, use: Views/_Swap}
  Passes: !WindowDefinition {TemplateReference: Views/PassesScene}
  _Tab: {components: [!RectTransform {}, !Graphic {}, !Button {}, !TabController {Button: "#"}]}
  TabsScene:
    components: [!BattlePassWindow {TabGroupController: "#Tabs", PassTabsRecords: [{ID: S/Pass, TabController: "#Tabs/B"}]}]
    children:
      - name: Tabs
        components: [!TabGroupController {Tabs: ["#A", "#B"]}]
        children: [{name: A, use: Views/_Tab}, {name: B, use: Views/_Tab}]
  Tabs: !WindowDefinition {TemplateReference: Views/TabsScene}
  UnlockScene: {components: [!BattlePassUnlockWindowController {}]}
  UnlockAllScene:
    components: [!BattlePassUnlockWindowController {TogglePurchaseAll: "#All"}]
    children: [{name: All, components: [!ToggleActiveObjects {}]}]
  UnlockAll: !WindowDefinition {TemplateReference: Views/UnlockAllScene}
  Unlock: !WindowDefinition {TemplateReference: Views/UnlockScene}
)";

/// The tier list of a pass in a viewport of eight tiers.
std::string TierList(const std::string& templates) {
    // The argument is spliced in between the controller's braces, so it has to hold fields such as
    // "FooterScrollerTemplate: Views/Bank", separated by commas. Empty text works too, as the
    // comma left before it is allowed to trail.
    return R"(components:
  - !ParentViewBehaviour {}
  - !RectTransform {Size: [400, 400]}
  - !Graphic {}
  - !ListView {Content: "#Cells"}
  - !BattlePassScrollerController {Scroller: "#", TierScrollerTemplate: Views/Tier, )" +
           templates + R"(}
children: [{name: Cells, components: [!RectTransform {}]}])";
}

class BattlePassViewsTest : public BattlePassTest {
public:
    // Templates and strings have to be known before a test boots and spawns views. The strings
    // contain named placeholders that the displays fill in, so tests can compare the finished
    // text.
    BattlePassViewsTest() {
        AddContent("Views", VIEWS);
        AddContent("Strings/en/BpTests",
                   "!StringTable {Entries: {Bank: '{APVALUE} after {MAXTIER}', Tier: 'Tier {TIER}', Progress: "
                   "'{POINTS} / {REQUIRED}'}}");
    }

    void AddServices() override {
        BattlePassTest::AddServices();
        // The parent fixture has no window manager, and one of its tests counts on the error that
        // causes. Tests of views need windows that really open, so it is added here after the
        // parent's services.
        LoadTemplate(
            "components: [!WindowManager {TopUI: '#Top', MainUI: '#Main', BottomUI: '#Bottom'}]\n"
            "children: [{name: Top}, {name: Main}, {name: Bottom}]");
    }
    static WindowManager& Windows() { return *AGame::Service<WindowManager>(); }
    // Reads the multi-state component that sits on the same object as the given one, which is how
    // the templates above wire state to a display with "#".
    static std::string StateOf(const Component& component) {
        return component.GetComponent<AMultiStateBehaviour>()->CurrentState();
    }
    static Ref<SeasonModuleID> Id(const std::string& name) { return Load<SeasonModuleID>(name); }
    /// An object whose root is a view, shown as a screen shows its views.
    SceneObject& SpawnShown(const std::string& text) {
        SceneObject& object = Spawn(text);
        // No window or screen owns the object, so it is told by hand that it is shown; the null
        // argument means that it is shown without a context.
        object.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        return object;
    }
};

TEST_F(BattlePassViewsTest, TheSummaryFillsAndNamesWhereThePassStandsAtTheEdgesOfItsTiers) {
    Boot(PASS);
    struct Case {
        std::string Pass;
        int Points;
        float Fill;
        std::string State;
    };
    // Totals on [100 x 4] with two bank tiers of 50, and on [100] without a bank; every reward claimed and the pass
    // seen.
    const Case cases[] = {
        {"Pass", 0, 0, "InProgress"},       {"Pass", 150, 0.5f, "InProgress"},
        {"Pass", 399, 0.99f, "InProgress"}, {"Pass", 400, 0, "InBonusBank"},
        {"Pass", 475, 0.5f, "InBonusBank"}, {"Pass", 525, 0.5f, "Completed"},
        {"Pass", 9000, 1, "Completed"},     {"Flat", 50, 0.5f, "InProgress"},
        {"Flat", 100, 1, "Completed"},  // The top without a bank needs nothing: full, not a division by 0.
        {"Flat", 9000, 1, "Completed"},
    };
    // The multi pass's other pass has its waiting rewards counted too.
    Seasons()
        .TryGetActiveUniqueModule<BattlePassSeasonModule>(*Id("Other"))
        ->TryClaimReward(BattlePassClaimMode::All, -1, nullptr);
    // Points are topped up to the total of each case, so the totals of one pass must rise from
    // case to case. Rewards are claimed and the pass marked as seen each time, because a new pass
    // or a waiting reward would hide the progress states.
    for (const Case& test : cases) {
        BattlePassSeasonModule& pass = *Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Id(test.Pass));
        pass.AddProgressPoints(test.Points - pass.CumulativeProgressPoints());
        pass.TryClaimReward(BattlePassClaimMode::All, -1, nullptr);
        pass.TryClaimBonusBankReward(nullptr);
        pass.MarkAsSeen();
        auto& display =
            *SpawnShown("components: [!ParentViewBehaviour {}, !BattlePassDisplay {BattlePassID: S/" + test.Pass + "}]")
                 .GetComponent<BattlePassDisplay>();
        // At 475 points the pass is on tier 5 with 25 of 50, half full. At 525 it is on the top
        // tier 6, again with 25 of 50, but already Completed: the state follows the tier and not
        // the fill. At 9000 the fill is held at 1.
        EXPECT_NEAR(BattlePassDisplay::Fill(pass), test.Fill, 0.001f) << test.Pass << " " << test.Points;
        EXPECT_EQ(EnumName(display.GetDisplayState()), test.State) << test.Pass << " " << test.Points;
    }
}

TEST_F(BattlePassViewsTest, TheSummarySaysFirstThatThePassIsNewThenThatRewardsWaitUnlessItIgnoresThem) {
    Boot(PASS);
    Pass().AddProgressPoints(300);
    auto& display = *SpawnShown("components: [!ParentViewBehaviour {}, !BattlePassDisplay {BattlePassID: S/Pass}]")
                         .GetComponent<BattlePassDisplay>();
    auto& ignoring =
        *SpawnShown(
             "components: [!ParentViewBehaviour {}, !BattlePassDisplay {BattlePassID: S/Pass, IgnoreClaimState: true}]")
             .GetComponent<BattlePassDisplay>();
    // The pass is unseen and has tiers waiting at the same time, so this checks which of the two
    // conditions wins. Marking it as seen then uncovers the second.
    EXPECT_EQ(display.GetDisplayState(), BattlePassDisplayState::NewSeason);
    Pass().MarkAsSeen();
    EXPECT_EQ(display.GetDisplayState(), BattlePassDisplayState::ClaimReward);
    EXPECT_EQ(ignoring.GetDisplayState(), BattlePassDisplayState::InProgress);
    EXPECT_TRUE(display.IsMultiPass()) << "the season has a multi pass";
    // SetModule takes either a module or an id, and the typed empty Ref picks the version for an
    // id.
    display.SetModule(Ref<SeasonModuleID>());
    EXPECT_EQ(display.GetDisplayState(), BattlePassDisplayState::ClaimReward) << "no id leaves the pass it has";
}

// A summary that is shown follows the pass it is given, however it is given.
TEST_F(BattlePassViewsTest, AShownSummaryFollowsThePassItIsGiven) {
    Boot(PASS);
    SceneObject& view = SpawnShown(R"(components:
  - !ParentViewBehaviour {}
  - !BattlePassDisplay {BattlePassID: S/Pass, CurrentTierText: "#Tier"}
children:
  - {name: Tier, components: [!Text {String: BpTests/Tier}]}
)");
    auto& display = *view.GetComponent<BattlePassDisplay>();
    const auto tier = [&] { return view.Find("Tier")->GetComponent<Text>()->GetText(); };
    BattlePassSeasonModule& other = *Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Id("Other"));
    const struct {
        std::function<void()> Bind;
        std::string Because;
    } bindings[] = {
        {[&] { display.SetModule(&other); }, "given as a pass"},
        {[&] { display.SetModule(Id("Other")); }, "given by its id"},
    };
    for (const auto& binding : bindings) {
        // Going back to Pass before each binding keeps the second way of binding from succeeding
        // on what the first one left behind.
        display.SetModule(&Pass());
        binding.Bind();
        // Other rises by one tier in each round, so the text reads Tier 2 and then Tier 3. Nothing
        // refreshes the display here; it has to hear the points of the pass it was given.
        other.AddProgressPoints(100);
        EXPECT_EQ(tier(), fmt::format("Tier {}", other.CurrentTier() + 1)) << binding.Because;
    }
}

/// A pass of tiers of 100 and 200 that no player has unlocked.
constexpr const char* LOCKED_PASS = R"(
  ClaimWindowScene: {components: []}
  ClaimWindow: !WindowDefinition {TemplateReference: S/ClaimWindowScene}
  Pass: !SeasonModuleID {}
  Free: !BattlePassTrackDefinition {Index: 0}
  Template: !BattlePassSeasonTemplate {RequiredTrackTierPoints: [100, 200]}
  Winter: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: winter, StartDate: "2024-02-01T00:00:00Z", Duration: 5184000}]
    ModulesTemplates:
      - !BattlePassSeasonModule
        ID: S/Pass
        Template: S/Template
        UnlockRequirement: !ConstantBooleanRequirement {ActivationRule: IsFalse}
        Tracks: [{TrackDefinition: S/Free, UnlockedByDefault: true}]
)";

TEST_F(BattlePassViewsTest, TheSummaryShowsTheProgressInsideTheTierAndALockedPassAsLockedBeforeItIsNew) {
    Boot(LOCKED_PASS);
    // 120 points are tier 1 with 20 of its 200. The text counts tiers from 1 and so says Tier 2,
    // and the slider stands at 20 / 200 = 0.1. Being locked does not keep the pass from gaining
    // points.
    Pass().AddProgressPoints(120);
    SceneObject& view = SpawnShown(R"(components:
  - !ParentViewBehaviour {}
  - !BattlePassDisplay {BattlePassID: S/Pass, CurrentTierText: "#Tier", RewardProgressText: "#Progress", RewardProgressSlider: "#Slider", ProgressState: "#"}
  - !MultiStateObjectBehaviour {CurrentState: InProgress, StatePresets: [{StateID: InProgress}, {StateID: NewSeason}, {StateID: Locked}]}
children:
  - {name: Tier, components: [!Text {String: BpTests/Tier}]}
  - {name: Progress, components: [!Text {String: BpTests/Progress}]}
  - {name: Slider, components: [!RectTransform {}, !Slider {}]}
)");
    EXPECT_EQ(view.Find("Tier")->GetComponent<Text>()->GetText(), "Tier 2");
    EXPECT_EQ(view.Find("Progress")->GetComponent<Text>()->GetText(), "20 / 200");
    EXPECT_NEAR(view.Find("Slider")->GetComponent<Slider>()->Value(), 0.1f, 0.0001f);
    // The pass is unseen too, so NewSeason would fit as well. The assert makes sure that Locked
    // really has to win over it.
    ASSERT_FALSE(Pass().HasSeen());
    EXPECT_EQ(StateOf(*view.GetComponent<BattlePassDisplay>()), "Locked");
}

// Only tier rewards wait to be claimed: a bank that holds something leaves the summary in the bank.
TEST_F(BattlePassViewsTest, ABankThatHoldsSomethingLeavesTheSummaryInTheBank) {
    Boot(PASS);
    // The summary of a multi pass counts the rewards of its other passes, so tier 0 of Other has
    // to be claimed as well or ClaimReward would show.
    Seasons()
        .TryGetActiveUniqueModule<BattlePassSeasonModule>(*Id("Other"))
        ->TryClaimReward(BattlePassClaimMode::All, -1, nullptr);
    // 450 is the first bank threshold, so after the track tiers are claimed exactly one bank tier
    // is left waiting.
    Pass().AddProgressPoints(450);
    Pass().TryClaimReward(BattlePassClaimMode::All, -1, nullptr);
    Pass().MarkAsSeen();
    ASSERT_TRUE(Pass().IsBonusBankClaimable());
    auto& display = *SpawnShown("components: [!ParentViewBehaviour {}, !BattlePassDisplay {BattlePassID: S/Pass}]")
                         .GetComponent<BattlePassDisplay>();
    EXPECT_EQ(display.GetDisplayState(), BattlePassDisplayState::InBonusBank);
}

TEST_F(BattlePassViewsTest, TheTierListHasACellForEveryTrackTierAndItsHeaderAndBankWhenItHasTheirTemplates) {
    Boot(PASS);
    struct Case {
        // Spliced into the controller's fields by TierList; empty gives a list with neither header
        // nor footer.
        std::string Templates;
        int Cells;
    };
    const Case cases[] = {{"", 5},
                          {"FooterScrollerTemplate: Views/Bank", 6},
                          {"HeaderScrollerTemplate: Views/Header, FooterScrollerTemplate: Views/Bank", 7}};
    for (const Case& test : cases) {
        SceneObject& list = SpawnShown(TierList(test.Templates));
        list.GetComponent<BattlePassScrollerController>()->SetBattlePass(Id("Pass"));
        RunFrames(2);
        // The five cells are tiers 0 to 4. Both bank tiers share the single footer cell, so the
        // bank adds one cell and not two.
        EXPECT_EQ(list.GetComponent<ListView>()->NumberOfCells(), test.Cells) << test.Templates;
        list.Destroy();
    }
    // A cell's size is its template's side along the list: the header's, then a tier's.
    for (const auto& [direction, sizes] :
         {std::pair{"Vertical", std::array{30.0f, 50.0f}}, std::pair{"Horizontal", std::array{400.0f, 400.0f}}}) {
        SceneObject& list =
            SpawnShown(TierList(std::string("HeaderScrollerTemplate: Views/Header, ScrollerDirection: ") + direction));
        auto& scroller = *list.GetComponent<BattlePassScrollerController>();
        scroller.SetBattlePass(Id("Pass"));
        ListView& view = *list.GetComponent<ListView>();
        // With a header template, index 0 is the header and the tiers begin at index 1. A vertical
        // list takes the heights 30 and 50, a horizontal one the widths, which are 400 for both
        // templates.
        EXPECT_EQ(scroller.GetCellViewSize(view, 0), sizes[0]) << direction;
        EXPECT_EQ(scroller.GetCellViewSize(view, 1), sizes[1]) << direction;
        list.Destroy();
    }
}

TEST_F(BattlePassViewsTest, ScrollingToATierGlidesItsDataIndexToTheMiddleWithTheHeaderCountedFirst) {
    Boot(PASS);
    // A viewport of two tiers over a header of 30 and five tiers of 50.
    std::string text = TierList("HeaderScrollerTemplate: Views/Header");
    // 16 is the length of the text being replaced, and its first match is the viewport's own size.
    // The content is 30 + 5 * 50 = 280 high, so a viewport of 100 can scroll by up to 180 and the
    // target below is not cut off at the end.
    text.replace(text.find("Size: [400, 400]"), 16, "Size: [400, 100]");
    SceneObject& list = SpawnShown(text);
    auto& scroller = *list.GetComponent<BattlePassScrollerController>();
    scroller.SetBattlePass(Id("Pass"));
    RunFrames(2);
    const ListView& view = *list.GetComponent<ListView>();
    ASSERT_EQ(view.ScrollPosition(), 0);

    scroller.ScrollToTier(3);
    RunFrames();
    // After one frame the position is still short of its target of 80, so the list did not jump.
    // The time run next is enough for the movement to finish.
    EXPECT_LT(view.ScrollPosition(), 80) << "it glides";
    RunSeconds(0.6);
    // Data index 3 is the cell of tier 2, which starts 30 + 2 * 50 down: its start comes to the viewport's middle.
    EXPECT_NEAR(view.ScrollPosition(), 130 - 50, 0.01);
    list.Destroy();
}

TEST_F(BattlePassViewsTest, ATierCellShowsWhereItsTierStandsAndOffersTheSkipOnlyWhereItRaisesTheTier) {
    Boot(PASS);
    SceneObject& list = SpawnShown(TierList("FooterScrollerTemplate: Views/Bank"));
    auto& scroller = *list.GetComponent<BattlePassScrollerController>();
    scroller.SetBattlePass(Id("Pass"));
    const auto cells = [&] {
        std::vector<BattlePassTierDisplay*> tiers;
        // Only cells inside the viewport are active. Five tiers and the bank need 5 * 50 + 70 =
        // 320 of its 400, so all are present, and the cast leaves out the bank's cell.
        for (ListCell* cell : list.GetComponent<ListView>()->ActiveCells()) {
            if (auto* tier = Cast<BattlePassTierDisplay>(cell)) tiers.push_back(tier);
        }
        return tiers;
    };
    const auto describe = [&] {
        std::vector<std::string> shown;
        for (BattlePassTierDisplay* cell : cells()) {
            SceneObject& skip = *cell->Owner().Find("Skip");
            const bool last = cell->Owner().Find("Last")->GetComponent<ToggleActiveObjects>()->State();
            // Packs state, skip button and last mark into one text, such as "Next+skip", so that a
            // whole list can be compared at once.
            shown.push_back(StateOf(*cell) + (skip.ActiveSelf() ? "+skip" : "") + (last ? "+last" : ""));
        }
        return shown;
    };
    RunFrames(2);
    EXPECT_THAT(describe(), ElementsAre("Current", "Next+skip", "Locked", "Locked", "Locked+last"));
    // 250 points make tier 2 current, so the skip moves from the cell of tier 1 to the cell of
    // tier 3. It belongs to the tier right after the current one.
    Pass().AddProgressPoints(250);
    scroller.Refresh();
    RunFrames(2);
    EXPECT_THAT(describe(), ElementsAre("Unlocked", "Unlocked", "Current", "Next+skip", "Locked+last"));
    // In the bank, and at its top, a skip would raise nothing there is a cell for.
    Pass().AddProgressPoints(1000);
    scroller.Refresh();
    RunFrames(2);
    EXPECT_THAT(describe(), ElementsAre("Unlocked", "Unlocked", "Unlocked", "Unlocked", "Unlocked+last"));

    // The premium reward of a tier reached is not for sale, and its click claims nothing.
    BattlePassTierDisplay& first = *cells().front();
    SceneObject& premium = *first.Owner().Find("Premium");
    EXPECT_EQ(StateOf(*premium.GetComponent<ABattlePassRewardDisplay<>>()), "NotPurchased");
    premium.Find("Claim")->GetComponent<Button>()->Press();
    EXPECT_EQ(Coins(), 0);
    // Tier 0 of Free pays 10 coins, and the cell goes to Claimed without another Refresh of the
    // list.
    first.Owner().Find("Free/Claim")->GetComponent<Button>()->Press();
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(StateOf(*first.Owner().Find("Free")->GetComponent<ABattlePassRewardDisplay<>>()), "Claimed");
    // The free track has a record fewer than its tiers: that tier's cell shows no preset.
    EXPECT_EQ(Pass().GetTierGeneratorRecord(4, *Track("Free")), nullptr);
    EXPECT_NE(Pass().GetTierGeneratorRecord(4, *Track("Premium")), nullptr);
}

TEST_F(BattlePassViewsTest, TheBankCellOffersItsClaimOnlyWhileItHoldsSomething) {
    Boot(PASS);
    SceneObject& bank = Spawn("use: Views/Bank");
    auto& cell = *bank.GetComponent<BattlePassBonusBankDisplay>();
    SceneObject& claim = *bank.Find("Claim");
    struct Case {
        int Points;  ///< Added.
        std::string State;
        bool Claim;
    };
    // [100 x 4], then two bank tiers of 50.
    const Case cases[] = {{0, "Disabled", false},     {300, "Disabled", false},  {100, "Empty", false},
                          {49, "Empty", false},       {1, "ReadyToClaim", true}, {50, "ReadyToClaim", true},
                          {500, "ReadyToClaim", true}};
    // The totals are 0, 300, 400, 449, 450, 500 and 1000. Below the last track tier at 400 the
    // bank is disabled, up to 449 it is open but empty, and from 450 on it has something to pay.
    // The cell is given new data each time, as a list does when it fills a cell.
    for (const Case& test : cases) {
        Pass().AddProgressPoints(test.Points);
        cell.SetData(std::make_shared<BattlePassScrollerFooterData>(&Pass(), BattlePassClaimMode::Single));
        EXPECT_EQ(StateOf(cell), test.State) << Pass().CumulativeProgressPoints();
        EXPECT_EQ(claim.ActiveSelf(), test.Claim) << Pass().CumulativeProgressPoints();
    }
    // 50 is what one bank tier needs. The 5 is the last track tier, index 4, counted from 1 for
    // the player.
    EXPECT_EQ(bank.Find("Text")->GetComponent<Text>()->GetText(), "50 after 5");
    // Both bank tiers in one claim, of the free track's 1000.
    claim.GetComponent<Button>()->Press();
    EXPECT_EQ(Coins(), 2000);
    // Nothing gives the cell new data after the press, so it has to follow the claim itself. Both
    // bank tiers are paid, which makes the state Completed and not Empty.
    EXPECT_EQ(StateOf(cell), "Completed");
    EXPECT_FALSE(claim.ActiveSelf());
}

TEST_F(BattlePassViewsTest, TheSkipWindowGivesBackThePriceOfASkipThatIsRefusedOnceItIsPaid) {
    Boot(PASS);
    Pocket("Gems").Set(500);
    Pass().AddProgressPoints(150);
    // The context carries only the pass's id, and the window looks up the running module for it.
    // At 150 points a skip is possible, so the window opens.
    Windows().OpenWindowOnRoot(Assets::Load<WindowDefinition>("Views/Skip"), New<BattlePassWindowContext>(Id("Pass")));
    RunFrames(3);
    ASSERT_TRUE(Windows().GetOpenedWindow("Skip"));
    // The pass reaches its top while the window is open: the price goes back.
    Pass().AddProgressPoints(1000);
    const int total = Pass().CumulativeProgressPoints();
    Windows().GetOpenedWindow("Skip")->GetWindowController()->Owner().Find("Buy")->GetComponent<Button>()->Press();
    RunFrames(3);
    // The purchase takes the gems first and the skip is tried afterwards. Still having 500
    // therefore means the price was returned, and the unchanged total shows that no points were
    // handed out along with it.
    EXPECT_EQ(Pocket("Gems").Value(), 500);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), total);
    EXPECT_FALSE(Windows().GetOpenedWindow("Skip"));
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("price is given back")));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(BattlePassViewsTest, TheSkipWindowRefusesAPassInItsBankOrAtItsTop) {
    Boot(PASS);
    for (const int total : {450, 1000}) {
        // 450 points are bank tier 5 and 1000 are beyond the top. The pass keeps its points
        // between the rounds, so only the difference is added.
        Pass().AddProgressPoints(total - Pass().CumulativeProgressPoints());
        Windows().OpenWindowOnRoot(Assets::Load<WindowDefinition>("Views/Skip"),
                                   New<BattlePassWindowContext>(Id("Pass")));
        RunFrames(3);
        // Each opening leaves two errors: the reason given by the window and the report of the
        // window system that caught it.
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(HasSubstr("Battle Pass is already at max tier."), HasSubstr("caught in window Skip")))
            << total;
        EXPECT_FALSE(Windows().GetOpenedWindow("Skip")) << total;
    }
}

TEST_F(BattlePassViewsTest, TheSkipWindowRefusesAnotherContextAndAPassThatDoesNotRun) {
    Boot(PASS);
    const auto skip = Assets::Load<WindowDefinition>("Views/Skip");
    Windows().OpenWindowOnRoot(skip, Boxed(3));
    // Both openings are requested before a frame runs, and their errors come in the order of the
    // requests. The boxed number is no pass context at all; this one is, but Multi names a module
    // that is not a battle pass.
    Windows().OpenWindowOnRoot(skip, New<BattlePassWindowContext>(Id("Multi")));
    RunFrames(3);
    EXPECT_FALSE(Windows().GetOpenedWindow("Skip"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid context type."), HasSubstr("caught in window Skip"),
                                          HasSubstr("Invalid BattlePassID."), HasSubstr("caught in window Skip")));
}

TEST_F(BattlePassViewsTest, ThePanelClaimsEverythingOnceAFewWaitAndItsTrackHeadFollowsTheUnlock) {
    Boot(PASS);
    SceneObject& panel = Spawn(R"(components:
  - !ParentViewBehaviour {}
  - !BattlePassPanelController
    ModuleID: S/Pass
    ClaimAllButton: "#ClaimAll"
    ClaimAllRewardsShowThreshold: 2
    HasRewardsToClaimToggle: "#Waiting"
    TracksControllers: ["#Free", "#Premium"]
    NotificationHolder: "#"
  - !DynamicNotificationHolder {}
children:
  - {name: ClaimAll, components: [!RectTransform {}, !Graphic {}, !Button {}]}
  - {name: Waiting, components: [!ToggleActiveObjects {}]}
  - {name: Free, components: [!BattlePassTrackController {UnlockedToggle: "#"}, !ToggleActiveObjects {}]}
  - name: Premium
    components: [!BattlePassTrackController {UnlockedToggle: "#", OpenUnlockWindowButton: "#Open", UnlockWindow: Views/Unlock}, !ToggleActiveObjects {}]
    children: [{name: Open, components: [!RectTransform {}, !Graphic {}, !Button {}]}])");
    panel.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    const auto* holder = panel.GetComponent<DynamicNotificationHolder>();
    const auto on = [&](const std::string& name) {
        return panel.Find(name)->GetComponent<ToggleActiveObjects>()->State();
    };
    SceneObject& claimAll = *panel.Find("ClaimAll");
    RunFrames(2);
    // Showing the panel is what marks the pass as seen; nothing else in this test does so.
    EXPECT_TRUE(Pass().HasSeen()) << "shown";
    // Tier 0 alone waits: a sign, but no claim of everything.
    EXPECT_FALSE(claimAll.ActiveSelf());
    EXPECT_TRUE(on("Waiting"));
    EXPECT_EQ(holder->OwnNotificationsCount(), 1);
    EXPECT_TRUE(on("Free"));
    EXPECT_FALSE(on("Premium"));

    // The second waiting tier brings the count to the threshold of 2, and the button appears
    // without the panel being shown again. Claiming both tiers pays 2 * 10 coins.
    Pass().AddProgressPoints(100);
    EXPECT_TRUE(claimAll.ActiveSelf());
    claimAll.GetComponent<Button>()->Press();
    EXPECT_EQ(Coins(), 20);
    EXPECT_FALSE(claimAll.ActiveSelf());
    EXPECT_FALSE(on("Waiting"));
    EXPECT_EQ(holder->OwnNotificationsCount(), 0);

    // The unlock window shows the premium track; buying it closes the window and turns the head's toggle on.
    panel.Find("Premium/Open")->GetComponent<Button>()->Press();
    RunFrames(3);
    ASSERT_TRUE(Windows().GetOpenedWindow("Unlock"));
    // The unlock is made directly on the pass in place of a purchase. The open window and the
    // track's head both have to hear of it from the pass.
    Pass().TryUnlockTrack(Track("Premium"));
    RunFrames(3);
    EXPECT_FALSE(Windows().GetOpenedWindow("Unlock"));
    EXPECT_TRUE(on("Premium"));
    EXPECT_TRUE(claimAll.ActiveSelf()) << "two premium tiers wait";
}

TEST_F(BattlePassViewsTest, APanelWithoutARunningPassSaysSoAndShowsNothing) {
    Boot(PASS);
    // Reset is a module of the running season, but it is not a battle pass, so the panel's lookup
    // fails and leaves exactly one error.
    Spawn("components: [!ParentViewBehaviour {}, !BattlePassPanelController {ModuleID: S/Reset}]")
        .GetComponent<ParentViewBehaviour>()
        ->OnShowView(nullptr);
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Could not get Battle Pass Module")));
}

// A pass without an id, or whose id names nothing any more, leaves the head unbound and says nothing.
TEST_F(BattlePassViewsTest, ATrackHeadBindsOnlyAPassWithAValidId) {
    Boot(PASS);
    auto& head = *Spawn("components: [!BattlePassTrackController {}]").GetComponent<BattlePassTrackController>();
    head.SetModuleID(&Pass(), 1);
    EXPECT_EQ(head.Track(), Track("Premium"));
    // Binding no pass also drops the track that was bound before, so the head does not go on
    // showing Premium.
    head.SetModuleID(nullptr, 1);
    EXPECT_EQ(head.Track(), nullptr);
    // The id is an asset shared by everything that refers to S/Pass, so spoiling it comes last.
    // The module itself still exists; its id alone is what stops the binding.
    Pass().ID()->Invalidate("Gone");
    head.SetModuleID(&Pass(), 1);
    EXPECT_EQ(head.Track(), nullptr);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// An override given in content is switched on; one switched off leaves the pass's own mode.
TEST_F(BattlePassViewsTest, APanelTakesItsOverrideClaimModeOnlyWhileItIsSwitchedOn) {
    Boot(PASS);
    const auto mode = [&](const std::string& override) {
        return Spawn("components: [!BattlePassPanelController {ModuleID: S/Pass" + override + "}]")
            .GetComponent<BattlePassPanelController>()
            ->ClaimMode();
    };
    // The short form gives the value and switches the override on. The long form spells out both
    // fields, and with IsToggled false its value is ignored. PASS sets no claim mode for this
    // pass, so Single is the default.
    EXPECT_EQ(mode(", OverrideClaimMode: All"), BattlePassClaimMode::All);
    EXPECT_EQ(mode(", OverrideClaimMode: {IsToggled: false, Value: All}"), BattlePassClaimMode::Single);
    EXPECT_EQ(mode(""), BattlePassClaimMode::Single);
}

TEST_F(BattlePassViewsTest, SwapButtonsShowEachPassOfTheMultiPassAndOnlyTheActivateButtonChangesWhichEarns) {
    Boot(PASS);
    SceneObject& view = Spawn(R"(components:
  - !ResolverSeasonController
    Components: [!MultiBattlePassComponent {ID: S/Multi, BattlePassDisplay: "#Summary", SeasonSwapButton: ["#A", "#B", "#C"], BattlePassActivateButton: "#Activate", PassActiveToggle: "#Active"}]
children:
  - {name: Summary, components: [!BattlePassDisplay {}]}
  - {name: Active, components: [!ToggleActiveObjects {}]}
  - {name: Activate, components: [!RectTransform {}, !Graphic {}, !Button {}]}
  - {name: A, use: Views/_Swap}
  - {name: B, use: Views/_Swap}
  - {name: C, use: Views/_Swap})");
    auto* multi = Season().TryGetModule<MultiBattlePassSeasonModule>(*Id("Multi"));
    const auto on = [&](const std::string& path) {
        return view.Find(path)->GetComponent<ToggleActiveObjects>()->State();
    };
    RunFrames(2);
    // Buttons are handed out in the order of the multi pass's list: A stands for Other and B for
    // Pass. A button without a pass is marked as not available.
    EXPECT_TRUE(on("A/Available") && on("B/Available"));
    EXPECT_FALSE(on("C/Available")) << "two passes, three buttons";
    // Other is both shown and earning at first, so A carries both marks and the view's own Active
    // toggle is on.
    EXPECT_TRUE(on("A/Selected") && on("A/Active") && on("Active"));

    // Pressing a swap button moves only the selection. The saved choice and the controllers that
    // let points in stay as they were, which the checks below confirm.
    view.Find("B/Button")->GetComponent<Button>()->Press();
    EXPECT_TRUE(on("B/Selected"));
    EXPECT_FALSE(on("A/Selected"));
    EXPECT_FALSE(on("Active")) << "B is shown, A earns";
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Id("Other"));
    EXPECT_FALSE(Pass().PointController().IsActive);

    // Activating applies to the pass that is shown at that moment, so B has to be pressed first.
    // Afterwards shown and earning pass are the same again and the Active toggle returns.
    view.Find("Activate")->GetComponent<Button>()->Press();
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Id("Pass"));
    EXPECT_TRUE(Pass().PointController().IsActive);
    EXPECT_TRUE(on("Active") && on("B/Active"));
    EXPECT_FALSE(on("A/Active"));
}

TEST_F(BattlePassViewsTest, TheMenuSummaryShowsThePassThatEarnsAndMovesAtOnceWithThePlayersChoice) {
    Boot(PASS);
    Pass().AddProgressPoints(250);  // Tier 3 of Pass; Other, which earns first, stays at tier 1.
    SceneObject& view = SpawnShown(R"(components:
  - !ParentViewBehaviour {}
  - !BattlePassDisplay {CurrentTierText: "#Tier"}
  - !ResolverSeasonController
    Components: [!ActiveBattlePassDisplayComponent {ID: S/Multi, Display: "#"}]
children: [{name: Tier, components: [!Text {String: BpTests/Tier}]}])");
    RunFrames(2);
    const auto tier = [&] { return view.Find("Tier")->GetComponent<Text>()->GetText(); };
    EXPECT_EQ(tier(), "Tier 1") << "the pass that earns at first";

    auto* multi = Season().TryGetModule<MultiBattlePassSeasonModule>(*Id("Multi"));
    // No frame runs between this call and the check, so the choice has to reach the display
    // directly. 250 points are tier 2, shown as 3.
    multi->SetActiveBattlePassModule(Id("Pass"));
    EXPECT_EQ(tier(), "Tier 3") << "in the same frame";
    // 350 points are tier 3, shown as 4. The text moves with them, so the display was really bound
    // to Pass and not just redrawn once with its values.
    Pass().AddProgressPoints(100);
    EXPECT_EQ(tier(), "Tier 4") << "and it follows the points of the pass that now earns";

    // A saved choice that names no running pass leaves the summary on what it shows.
    multi->SetActiveBattlePassModule(Id("Reset"));
    EXPECT_EQ(tier(), "Tier 4");
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(BattlePassViewsTest, ThePassWindowOpensOnThePassItIsOpenedForAndWithoutOneOnThePassThatEarns) {
    Boot(PASS);
    const auto open = [&](Ref<SeasonModuleID> id) -> SceneObject& {
        Windows().OpenWindowOnRoot(Assets::Load<WindowDefinition>("Views/Passes"),
                                   New<BattlePassWindowContext>(std::move(id)));
        RunFrames(3);
        return Windows().GetOpenedWindow("Passes")->GetWindowController()->Owner();
    };
    const auto on = [](SceneObject& window, const std::string& path) {
        return window.Find(path)->GetComponent<ToggleActiveObjects>()->State();
    };
    struct Case {
        const char* pass;  ///< The window's context; none when empty.
        bool aShown;
    };
    // Other (button A) earns; Pass is button B.
    for (const Case& each : {Case{"Pass", false}, Case{"", true}, Case{"Other", true}}) {
        // An empty name becomes a null id, and the window then falls back on the pass that earns.
        // The last case names that same pass openly and has to look alike.
        SceneObject& window = open(*each.pass ? Id(each.pass) : nullptr);
        EXPECT_EQ(on(window, "A/Selected"), each.aShown) << each.pass;
        EXPECT_EQ(on(window, "B/Selected"), !each.aShown) << each.pass;
        // The window's toggle compares the shown pass with the earning one, so it is off only when
        // opened for Pass. The marks on the buttons follow the earning pass alone.
        EXPECT_EQ(on(window, "Active"), each.aShown) << each.pass << ": the shown pass earns";
        EXPECT_TRUE(on(window, "A/Active") && !on(window, "B/Active")) << each.pass << ": the mark stays";
        // The window is closed and given frames to go away, so that the next round looks at a
        // newly opened one.
        Windows().GetOpenedWindow("Passes")->GetWindowController()->CloseWindow();
        RunFrames(3);
    }
    auto* multi = Season().TryGetModule<MultiBattlePassSeasonModule>(*Id("Multi"));
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Id("Other")) << "showing a pass chose nothing";
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// The first track bought of a multi pass may come for all its passes at once: the window offers that until one of
// them has a bought track, and never for a pass that no multi pass holds.
TEST_F(BattlePassViewsTest, TheUnlockWindowOffersAllPassesOfAMultiPassUntilOneOfThemHasABoughtTrack) {
    Boot(PASS);
    const auto offersAll = [&](BattlePassSeasonModule& pass) {
        Windows().OpenWindowOnRoot(Assets::Load<WindowDefinition>("Views/UnlockAll"),
                                   New<BattlePassTrackContext>(&pass, Track("Premium")));
        RunFrames(3);
        WindowDetail* window = Windows().GetOpenedWindow("UnlockAll");
        EXPECT_TRUE(window);
        // The lambda returns a value, so the fatal ASSERT macros cannot be used in it. A missing
        // window is recorded as a failure above and answered with false here, before it would be
        // dereferenced.
        if (!window) return false;
        const bool on =
            window->GetWindowController()->Owner().Find("All")->GetComponent<ToggleActiveObjects>()->State();
        window->GetWindowController()->CloseWindow();
        RunFrames(3);
        return on;
    };
    // Free is unlocked by default in both passes of the multi pass. It does not count as bought,
    // or the offer would already be gone here.
    EXPECT_TRUE(offersAll(Pass()));
    // Flat runs in the same season but is not in the multi pass's list, so there are no other
    // passes to offer with it.
    EXPECT_FALSE(offersAll(*Seasons().TryGetActiveUniqueModule<BattlePassSeasonModule>(*Id("Flat"))));
    Pass().TryUnlockTrack(Track("Premium"));
    EXPECT_FALSE(offersAll(Pass())) << "the pass has a bought track";
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// A pass with a tab record opens on its tab; one without, or no pass at all, leaves the group on its first tab.
TEST_F(BattlePassViewsTest, ThePassWindowOpensOnTheTabOfItsPassAndWithoutARecordOnTheDefaultTab) {
    Boot(PASS);
    // Pass is the only one with a tab record, and it points to B. Other has no record and the
    // empty name gives a null id, so both stay on A, the first in the group's list.
    for (const auto& [pass, selected] : {std::pair{"Pass", "B"}, std::pair{"Other", "A"}, std::pair{"", "A"}}) {
        Windows().OpenWindowOnRoot(Assets::Load<WindowDefinition>("Views/Tabs"),
                                   New<BattlePassWindowContext>(*pass ? Id(pass) : nullptr));
        RunFrames(3);
        SceneObject& window = Windows().GetOpenedWindow("Tabs")->GetWindowController()->Owner();
        const TabController* tab = window.Find("Tabs")->GetComponent<TabGroupController>()->SelectedTab();
        // Ends the test before the tab's name is read when the group has nothing selected.
        ASSERT_TRUE(tab) << pass;
        EXPECT_EQ(tab->Owner().Name(), selected) << pass;
        Windows().GetOpenedWindow("Tabs")->GetWindowController()->CloseWindow();
        RunFrames(3);
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Entities
