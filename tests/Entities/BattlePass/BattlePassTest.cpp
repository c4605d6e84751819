#include "Engine/Text/Text.h"
#include "Entities/BattlePass/BattlePassModules.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/Seasons/CurrencySeasonModules.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Korrin/StateControls/Toggles.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const DateTime FEB_20(2024, 2, 20, 0, 0, 0, DateTimeKind::Utc);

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
        AGame::GlobalEventAggregator().Register(Self(), [this](const BattlePassRewardClaimedEvent& claimed) {
            claims.push_back(fmt::format("{} {} {}", claimed.ClaimType, claimed.Tier, claimed.BpTrack.size()));
        });
    }

    void AddServices() override {
        AddService<BaseCurrencyManager>();
        Await(New<SequencerInitializer>()->Load({}));  // The compensation's claim window goes through it.
        AddService<GlobalRewardClaimer>(
            "{DefaultClaimWindow: S/ClaimWindow, DefaultSimpleOverlayClaimWindow: S/ClaimWindow, Claimers: "
            "[!GlobalWalletRewardClaimer {}, !BattlePassRewardClaimer {}]}");
    }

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

    std::vector<std::string> claims;
};

TEST_F(BattlePassTest, TheTierFollowsThePointsThroughTheTracksAndTheBank) {
    const auto bank = LoadText<BattlePassSeasonTemplate>(
        "!BattlePassSeasonTemplate {RequiredTrackTierPoints: [100, 200], BonusBankTiers: 3, "
        "BonusBankRequiredTierPoints: 50}");
    const auto noBank = LoadText<BattlePassSeasonTemplate>(
        "!BattlePassSeasonTemplate {RequiredTrackTierPoints: [100, 200], UseBonusBank: false, BonusBankTiers: 3, "
        "BonusBankRequiredTierPoints: 50}");
    const std::pair<int, int> withBank[] = {{0, 0},   {99, 0},  {100, 1}, {299, 1}, {300, 2},
                                            {349, 2}, {350, 3}, {400, 4}, {450, 5}, {10000, 5}};
    for (const auto& [points, tier] : withBank) EXPECT_EQ(bank->CalculateTier(points), tier) << points;
    for (const int points : {300, 450, 10000}) EXPECT_EQ(noBank->CalculateTier(points), 2) << points;
    EXPECT_EQ(bank->TotalTiers(), 6);
    EXPECT_EQ(noBank->TotalTiers(), 3);
    // What each tier needs to go on, and what it takes to reach it.
    const std::tuple<int, int, int> tiers[] = {{0, 100, 0},  {1, 200, 100}, {2, 50, 300},
                                               {4, 50, 400}, {5, 50, 450},  {6, -1, 500}};
    for (const auto& [tier, required, cumulative] : tiers) {
        EXPECT_EQ(bank->GetRequiredTierPoints(tier), required) << tier;
        EXPECT_EQ(bank->GetCumulativeRequiredPoints(tier), cumulative) << tier;
    }
    EXPECT_EQ(noBank->GetRequiredTierPoints(2), 0) << "the top of the tracks needs nothing without a bank";
}

TEST_F(BattlePassTest, ProgressInsideATierAndMultipliedPointsRoundUp) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    pass.AddProgressPoints(120);
    EXPECT_EQ(pass.CurrentTier(), 1);
    EXPECT_EQ(pass.ProgressPoints(), 20);
    EXPECT_EQ(pass.RequiredPoints(), 100);
    pass.PointsMultiplierVariable().SetModifier("test", 1.5f, ValueScalingType::Multiplier);
    pass.OnAddProgressPoints(7);
    EXPECT_EQ(pass.CumulativeProgressPoints(), 131);
    pass.AddProgressPoints(1000);
    EXPECT_EQ(pass.CurrentTier(), 6);
    EXPECT_EQ(pass.RequiredPoints(), 50);
    EXPECT_EQ(pass.GetNumberOfUnclaimedRewards(), 5) << "only track tiers count, and only unlocked tracks";
}

TEST_F(BattlePassTest, ClaimingUpToATierTakesTheOpenTiersOfTheChosenTracks) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    pass.AddProgressPoints(300);
    ASSERT_TRUE(pass.TryClaimReward(BattlePassClaimMode::Single, 1, Track("Free")));
    EXPECT_EQ(Coins(), 10);
    struct Step {
        std::function<void()> Before;
        BattlePassClaimMode Mode;
        int Tier;
        std::string Track;  ///< Empty for none.
        bool Claimed;
        int CoinsGained;
        std::vector<std::string> Events;
    };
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
        EXPECT_EQ(pass.TryClaimReward(step.Mode, step.Tier, step.Track.empty() ? nullptr : Track(step.Track)),
                  step.Claimed)
            << EnumName(step.Mode) << " " << step.Tier << " " << step.Track;
        EXPECT_EQ(Coins() - before, step.CoinsGained) << EnumName(step.Mode) << " " << step.Tier;
        EXPECT_EQ(claims, step.Events) << EnumName(step.Mode) << " " << step.Tier;
    }
    EXPECT_FALSE(pass.HasUnclaimedRewards());
}

TEST_F(BattlePassTest, UnclaimedRewardsCountOnlyTheTracksThatThePassLists) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    pass.AddProgressPoints(200);
    pass.TryClaimReward(BattlePassClaimMode::All, -1, nullptr);
    ASSERT_FALSE(pass.HasUnclaimedRewards());
    // A save from a version whose pass had a third track.
    pass.SaveData()->AddUnlockedTrack(*Track("Gone"));
    EXPECT_EQ(pass.GetNumberOfUnclaimedRewards(), 0);
    EXPECT_FALSE(pass.HasUnclaimedRewards());
}

TEST_F(BattlePassTest, TheBankPaysEveryDueTierOfTheBestTrackInOneClaim) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    pass.AddProgressPoints(400);
    ASSERT_EQ(pass.CurrentTier(), 4);
    EXPECT_FALSE(pass.IsBonusBankClaimable()) << "at the last track tier";
    pass.AddProgressPoints(100);
    pass.TryUnlockTrack(Track("Premium"));
    ASSERT_TRUE(pass.IsBonusBankClaimable());
    EXPECT_TRUE(pass.TryClaimBonusBankReward(nullptr));
    EXPECT_EQ(Coins(), 10000);
    EXPECT_EQ(pass.BonusBankClaimedCount(), 2);
    EXPECT_FALSE(pass.TryClaimBonusBankReward(nullptr));
}

TEST_F(BattlePassTest, ASkipRaisesTheTierKeepingProgressAndIsRefusedWhereItWouldRaiseNothing) {
    Boot(PASS);
    BattlePassSeasonModule& pass = Pass();
    pass.AddProgressPoints(150);
    EXPECT_EQ(pass.GetCurrentTierSkipCost().Value(), 100);
    ASSERT_TRUE(pass.TrySkipTier());
    EXPECT_EQ(pass.CurrentTier(), 2);
    EXPECT_EQ(pass.ProgressPoints(), 50);
    pass.AddProgressPoints(500);
    ASSERT_EQ(pass.CurrentTier(), 6);
    EXPECT_FALSE(pass.CanSkipTier());
    EXPECT_FALSE(pass.TrySkipTier()) << "at the top";
    EXPECT_EQ(pass.CumulativeProgressPoints(), 750);

    const auto flat = LoadText<BattlePassSeasonTemplate>(
        "!BattlePassSeasonTemplate {RequiredTrackTierPoints: [0, 100], UseBonusBank: false}");
    EXPECT_EQ(flat->GetTierSkipCost(0), CurrencyAmount()) << "skips without a price";
}

TEST_F(BattlePassTest, PointsCountOnlyWhileTheSeasonRuns) {
    Boot(PASS);
    const auto source = New<RunEndedPointsListener>();
    BattlePassPointController& controller = Pass().PointController();
    controller.Terminate();
    controller.Initialize(Pass(), {source}, Action<int>(&Pass(), &BattlePassSeasonModule::OnAddProgressPoints));
    controller.IsActive = true;
    source->Dispatch(30);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 30);
    controller.IsActive = false;
    source->Dispatch(30);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 30);
}

TEST_F(BattlePassTest, TheSeasonCurrencyIsResetAndCompensatedOnceWhenTheSeasonEndsOffline) {
    Boot(PASS);
    Pocket("Tokens").Set(120);
    Quit();
    Clock::Skip(TimeSpan::FromDays(45));
    Start();
    // 120 held, reset to 10: every unit held is paid, in one roll of the bundle.
    EXPECT_EQ(Pocket("Tokens").Value(), 10);
    EXPECT_EQ(Coins(), 360);
    const auto* reset = Season().TryGetModule<ResetCurrencyOnSeasonEndModule>(*Load<SeasonModuleID>("Reset"));
    ASSERT_TRUE(reset);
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
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Load<SeasonModuleID>("Other")) << "the first listed";
    EXPECT_TRUE(other->PointController().IsActive);
    EXPECT_FALSE(Pass().PointController().IsActive);

    multi->SaveData()->SetCurrentActiveBattlePassModule(Load<SeasonModuleID>("Reset"));
    Quit();
    Start();
    multi = Season().TryGetModule<MultiBattlePassSeasonModule>(*Load<SeasonModuleID>("Multi"));
    EXPECT_EQ(multi->GetActiveBattlePassModule(), Load<SeasonModuleID>("Other"));
    multi->SetActiveBattlePassModule(Load<SeasonModuleID>("Pass"));
    EXPECT_TRUE(Pass().PointController().IsActive);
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
    signals = 0;
    Pass().TryUnlockTrack(Track("Gone"));
    EXPECT_EQ(signals, 0) << "another track";
    Pass().TryUnlockTrack(Track("Premium"));
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(requirement->Evaluate());
    SkipTo(DateTime(2024, 4, 2, 0, 0, 0, DateTimeKind::Utc));
    ASSERT_EQ(State(), "Ended");
    EXPECT_FALSE(requirement->Evaluate()) << "the pass no longer runs";
    requirement->StopListening({Self(), [&] { ++signals; }});
}

TEST_F(BattlePassTest, AResolverControllerShowsTheSeasonInProgressAndLetsItGoWhenItEnds) {
    Boot(PASS);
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
    EXPECT_NEAR(TimerDays("Boost_Start"), 39, 0.0001) << "wakes the module at its start";
    Pass().OnAddProgressPoints(3);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 3);
    // Two days before the end of the season, which the season's own timer does not mark.
    SkipTo(DateTime(2024, 3, 30, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_EQ(State(), "InProgress");
    Pass().OnAddProgressPoints(3);
    EXPECT_EQ(Pass().CumulativeProgressPoints(), 18);
    EXPECT_TRUE(shown->State());
    EXPECT_EQ(view.GetComponent<Text>()->GetText(), "5");
}

TEST_F(BattlePassTest, ClaimedTracksAreReportedAsAJsonListOfTheirIds) {
    EXPECT_EQ(BattlePassAnalyticsModule::GetTrackJson({}), "[]");
    AddContent("T",
               "assets:\n  Free: !BattlePassTrackDefinition {}\n  Gold: !BattlePassTrackDefinition {UniqueID: gold}");
    EXPECT_EQ(BattlePassAnalyticsModule::GetTrackJson({Assets::Load<BattlePassTrackDefinition>("T/Free"),
                                                       Assets::Load<BattlePassTrackDefinition>("T/Gold")}),
              R"(["Free","gold"])");
}

}  // namespace
}  // namespace Entities
