/*
 * Runs a tower of floors as a season's challenge in a small world of its own, and checks how
 * floors, checkpoints, payments, views and pass points follow from attempts. The state lies in two
 * places: the season's record holds the current floor and the rewards claimed, while the
 * persistent variable holds the checkpoint and the highest floor. Many tests write both directly,
 * make one move and read the result. Boot has to come first, because modules, currencies and
 * services are looked up in the world it sets up from TOWER.
 */
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Entities/BattlePass/BattlePassTemplate.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/Seasonality/Challenge/ChallengePointsListeners.h"
#include "Entities/Seasonality/Challenge/ChallengeViews.h"
#include "Entities/Seasonality/Challenge/ChallengesManager.h"
#include "Entities/Seasons/SeasonModule.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageGroup.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Korrin/StateControls/Toggles.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// 2024 is a leap year, so ten days before 1 March is 20 February: the tests begin at the very
// moment when the spring and summer seasons are announced, with winter running.
const DateTime FEB_20(2024, 2, 20, 0, 0, 0, DateTimeKind::Utc);

/// Winter runs the tower from 1 February for 60 days, checkpoints every 10 floors and 3 floors an attempt. Spring and
/// Summer are announced on 20 February and start on 1 March, each with a tower of its own.
constexpr const char* TOWER = R"(
  Coins: !CurrencyDefinitionInt {AnalyticsID: coins}
  Gems: !CurrencyDefinitionInt {AnalyticsID: gems}
  ClaimWindowScene: {components: []}
  ClaimWindow: !WindowDefinition {TemplateReference: S/ClaimWindowScene}
  Tower: !SeasonModuleID {}
  SpringTower: !SeasonModuleID {}
  SummerTower: !SeasonModuleID {}
  Floor: !ChallengeStageDefinition {}
  Floors: !StageGroup {Stages: [S/Floor], LoopingStages: [S/Floor]}
  ProgressFile: !DataContainerDefinition {UniqueFilePath: challenges}
  Progress: !ChallengePersistentSaveDataVariable {SaveID: tower, DataContainerDefinition: S/ProgressFile}
  SpringProgress: !ChallengePersistentSaveDataVariable {SaveID: spring, DataContainerDefinition: S/ProgressFile}
  SummerProgress: !ChallengePersistentSaveDataVariable {SaveID: summer, DataContainerDefinition: S/ProgressFile}
  Unlocked: !PersistentBoolVariable {SaveID: unlocked, DataContainerDefinition: S/ProgressFile}
  StartsAt: !PersistentDateTimeVariable {SaveID: startsAt, DataContainerDefinition: S/ProgressFile}
  Checkpoint: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: S/Gems, Amount: 5}]}
  _Tower: !ChallengeLevelModule
    StageGroup: S/Floors
    CheckpointRewardGenerator: S/Checkpoint
    PricePerAttempt: {Currency: S/Coins, Amount: 10}
  Winter: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: winter, StartDate: "2024-02-01T00:00:00Z", Duration: 5184000}]
    ModulesTemplates: [{use: S/_Tower, ID: S/Tower, PersistentSaveDataVariable: S/Progress}]
  Spring: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: spring, StartDate: "2024-03-01T00:00:00Z", Duration: 864000, AnnounceSeason: true, AnnounceOffset: 864000}]
    ModulesTemplates: [{use: S/_Tower, ID: S/SpringTower, PersistentSaveDataVariable: S/SpringProgress}]
  Summer: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: summer, StartDate: "2024-03-01T00:00:00Z", Duration: 864000, AnnounceSeason: true, AnnounceOffset: 864000}]
    ModulesTemplates: [{use: S/_Tower, ID: S/SummerTower, PersistentSaveDataVariable: S/SummerProgress}]
)";

// Starts the clock at FEB_20 and adds the services that a challenge needs to take a price and pay
// a reward. The static helpers look things up anew on each call, so they can also be used after
// time has moved on.
class ChallengeTest : public SeasonTest {
public:
    ChallengeTest() : SeasonTest(FEB_20) {}

    void AddServices() override {
        AddService<BaseCurrencyManager>();
        // Loading is asynchronous and is awaited, so the sequencer is there before the claimer is
        // added.
        Await(New<SequencerInitializer>()->Load({}));
        // Both windows use the empty scene from TOWER. The wallet claimer is what lets currency be
        // paid: a test below leaves it out and sees the gems refused.
        AddService<GlobalRewardClaimer>(
            "{DefaultClaimWindow: S/ClaimWindow, DefaultSimpleOverlayClaimWindow: S/ClaimWindow, Claimers: "
            "[!GlobalWalletRewardClaimer {}]}");
    }

    // The result is dereferenced at once, so the id has to name a module of a season that the
    // manager knows.
    static ChallengeLevelModule& Tower(const std::string& id = "Tower") {
        return *Seasons().TryGetUniqueModule<ChallengeLevelModule>(*Load<SeasonModuleID>(id));
    }
    // Creates the record if there is none. A test about a challenge without a record must
    // therefore not call this, and asks TryGetSaveData instead.
    static ChallengeModuleSaveData& Record(ChallengeLevelModule& tower) {
        return *tower.GetOrCreateSaveData<ChallengeModuleSaveData>();
    }
    // Returns the variable's own data by reference, so what a test sets here is what the tower
    // reads.
    static ChallengePersistentSaveData& Persistent(const std::string& name = "Progress") {
        return Load<ChallengePersistentSaveDataVariable>(name)->Data();
    }
    static int Gems() {
        return AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Load<ABaseCurrencyDefinition>("Gems"))->Value();
    }
};

TEST_F(ChallengeTest, AnAttemptMovesTheFloorButNeverBelowTheCheckpoint) {
    Boot(TOWER);
    ChallengeLevelModule& tower = Tower();
    // One attempt and the state expected after it. Floors count from 0 and an attempt has three,
    // so FloorWithinAttempt runs from 0 to 2.
    struct Case {
        int Start;
        bool Won;
        int FloorWithinAttempt;  ///< Where a lost attempt fell.
        int Floor;
        int CheckpointFloor;
        bool Claimable;  ///< With the checkpoints below the start claimed.
    };
    // A win adds three floors to the start, and a loss on a later floor adds the floors passed: 27
    // won gives 30, and 29 lost on the second floor gives 30 as well. The checkpoint is the new
    // floor rounded down to tens, so 18 gives 10.
    const Case cases[] = {
        {17, false, 0, 16, 10, false},  // One floor back on a loss at the attempt's first floor.
        {11, false, 0, 10, 10, false},
        {10, false, 0, 10, 10, false},  // Never below the checkpoint.
        {0, false, 0, 0, 0, false},
        {9, false, 0, 8, 0, false},
        {17, false, 1, 18, 10, false},  // A later floor: the next attempt starts where this one fell.
        {8, false, 2, 10, 10, true},
        {8, true, 2, 11, 10, true},  // A win climbs all three floors, past the checkpoint.
        {27, true, 2, 30, 30, true},
        {29, false, 1, 30, 30, true},
        {30, false, 0, 30, 30, false},
    };
    for (const Case& test : cases) {
        // The cases share one tower, so its state is written anew for each. The checkpoint is not
        // among it, yet it has to fall from 10 to 0 between the third and fourth case, so it must
        // be worked out again and not just raised.
        Record(tower).SetCurrentStageIndex(test.Start);
        // Integer division counts the checkpoints up to the start, 1 for 17 and 3 for 30. A reward
        // can then become claimable only through a checkpoint reached by the attempt itself.
        Record(tower).SetIntervalRewardsClaimed(test.Start / 10);
        Persistent().SetMaxReachedStageIndex(test.Start);
        tower.MoveAfterAttempt(test.Won, test.Start, test.FloorWithinAttempt);
        const std::string label =
            fmt::format("from {} {} on floor {}", test.Start, test.Won ? "won" : "lost", test.FloorWithinAttempt);
        EXPECT_EQ(tower.CurrentStageIndex(), test.Floor) << label;
        EXPECT_EQ(Persistent().CheckpointStageIndex(), test.CheckpointFloor) << label;
        // The highest floor began at the start, so a fall leaves it there and a climb takes it
        // along.
        EXPECT_EQ(tower.MaxReachedStageIndex(), std::max(test.Start, test.Floor)) << label;
        EXPECT_EQ(tower.IsCheckpointRewardClaimable(), test.Claimable) << label;
    }
}

TEST_F(ChallengeTest, APendingCheckpointPaysOnceHoweverFarTheFloorHasClimbed) {
    Boot(TOWER);
    ChallengeLevelModule& tower = Tower();
    // Two won attempts lead from 8 to 11 and on to 14, so the checkpoint at 10 is passed by the
    // first and left unclaimed through the second.
    tower.TrySetCurrentStage(8);
    tower.MoveAfterAttempt(true, 8, 2);
    tower.MoveAfterAttempt(true, 11, 2);
    EXPECT_EQ(tower.CurrentStageIndex(), 14);
    EXPECT_EQ(tower.CurrentCheckpointIndex(), 1);
    EXPECT_TRUE(tower.IsCheckpointRewardClaimable());

    EXPECT_TRUE(tower.TryToClaimIntervalReward(New<FlyInClaimMetaData>()));
    EXPECT_EQ(Gems(), 5);
    // The count now equals the checkpoint's index, 1, which is why nothing is pending any more.
    EXPECT_EQ(tower.IntervalRewardsClaimed(), 1);
    EXPECT_FALSE(tower.IsCheckpointRewardClaimable());
    // A second claim is refused with an error, and the balance checked after it shows that nothing
    // was paid twice.
    EXPECT_FALSE(tower.TryToClaimIntervalReward(New<FlyInClaimMetaData>()));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("already been claimed")));
    EXPECT_EQ(Gems(), 5);
}

TEST_F(ChallengeTest, ACheckpointLeftUnpaidWithoutAClaimerOrByARefusalStaysPending) {
    Boot(TOWER);
    ChallengeLevelModule& tower = Tower();
    // Floor 12 lies past the checkpoint at 10, and nothing has been claimed yet.
    tower.TrySetCurrentStage(12);
    ASSERT_TRUE(tower.IsCheckpointRewardClaimable());
    AGame::Service<GlobalRewardClaimer>()->Owner().Destroy();
    // Destruction takes effect in the frames that follow, so they are run before the claim looks
    // for the service.
    RunFrames();
    EXPECT_FALSE(tower.TryToClaimIntervalReward(New<FlyInClaimMetaData>()));
    EXPECT_THAT(TakeErrors(), ElementsAre("GlobalRewardClaimer service not found."));

    // A claimer with no wallet to pay into refuses the gems.
    AddService<GlobalRewardClaimer>(
        "{DefaultClaimWindow: S/ClaimWindow, DefaultSimpleOverlayClaimWindow: S/ClaimWindow}");
    EXPECT_FALSE(tower.TryToClaimIntervalReward(New<FlyInClaimMetaData>()));
    EXPECT_THAT(TakeErrors(), Contains("Failed to claim interval reward."));
    // The count may rise only once the payment has succeeded. Both failures leave it at 0, so the
    // same reward can still be claimed later.
    EXPECT_EQ(tower.IntervalRewardsClaimed(), 0);
    EXPECT_TRUE(tower.IsCheckpointRewardClaimable());
    EXPECT_EQ(Gems(), 0);
}

TEST_F(ChallengeTest, AChallengeWithoutARecordOffersNoCheckpointAndANewSeasonStartsAtTheLastCheckpoint) {
    Boot(TOWER);
    // Written before spring starts, as if an earlier season had ended past checkpoint 20 with 24
    // as its highest floor. The new season has to begin at 20, not at 24.
    Persistent("SpringProgress").SetCheckpointStageIndex(20);
    Persistent("SpringProgress").SetMaxReachedStageIndex(24);
    ChallengeLevelModule& spring = Tower("SpringTower");
    ASSERT_EQ(spring.ParentSeason()->CurrentState(), SeasonState::Announced);
    // An announced season has no record yet, so the tower answers with stand-by values: floor 0
    // and -1 rewards claimed.
    EXPECT_EQ(spring.TryGetSaveData<ChallengeModuleSaveData>(), nullptr);
    EXPECT_EQ(spring.CurrentStageIndex(), 0);
    EXPECT_EQ(spring.IntervalRewardsClaimed(), -1);
    EXPECT_FALSE(spring.IsCheckpointRewardClaimable()) << "-1 claimed is not below checkpoint 0";
    EXPECT_FALSE(spring.TryToClaimIntervalReward(New<FlyInClaimMetaData>()));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("already been claimed")));
    EXPECT_EQ(Gems(), 0);

    // One second past the start, so that both March seasons are running.
    SkipTo(DateTime(2024, 3, 1, 0, 0, 1, DateTimeKind::Utc));
    ASSERT_EQ(spring.ParentSeason()->CurrentState(), SeasonState::InProgress);
    EXPECT_EQ(spring.CurrentStageIndex(), 20);
    EXPECT_EQ(spring.IntervalRewardsClaimed(), 3) << "checkpoint 20 of 10 counts three rewards as paid";
    // Nothing was written for summer, so it begins at the bottom although it started at the same
    // moment as spring.
    EXPECT_EQ(Tower("SummerTower").CurrentStageIndex(), 0);
    EXPECT_EQ(Tower("SummerTower").IntervalRewardsClaimed(), 0) << "a checkpoint at 0 claims nothing";
}

TEST_F(ChallengeTest, AnAttemptIsALevelContextOnTheCurrentFloor) {
    Boot(TOWER);
    ChallengeLevelModule& tower = Tower();
    tower.TrySetCurrentStage(5);
    const Ref<ChallengeLevelContext> context = tower.GenerateLevelContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->GetChallengeLevelModule(), &tower);
    // Stage numbers are shown from 1, so index 5 is stage 6.
    EXPECT_EQ(context->StageNumber(), 6);
    EXPECT_EQ(context->RedadCountLimit(), 3);
    EXPECT_EQ(context->SkillChoiceContext(), tower.InitialSkillChoice());
    EXPECT_THAT(context->GetVisualBundle(), ElementsAre(&context->GetStageInstance()->Definition()->Visual()))
        << "a season without looks of its own dresses the floor alone";
    // Moved away from 0 so that the reset made by going on to the next floor can be seen.
    context->CurrentWaveIndex = 4;
    context->ProceedToNextStage();
    EXPECT_EQ(context->CurrentStageIndexGlobal(), 6);
    EXPECT_EQ(context->GetStageInstance()->StageIndex(), 6);
    EXPECT_EQ(context->GetStageInstance()->Definition(), tower.StageGroup()->GetStageDefinition(6));
    EXPECT_EQ(context->CurrentWaveIndex, 0);
    // The first floor of an attempt uses the initial skill choice and the floor after it the
    // subsequent one, so moving on has to switch them.
    EXPECT_EQ(context->SkillChoiceContext(), tower.SubsequentSkillChoices());
}

// A run of an attempt is paid for the share of the attempt's floors it played and for each floor it passed for the
// first time; a won attempt is paid its success reward besides.
TEST_F(ChallengeTest, ARunIsPaidForItsShareOfTheAttemptAndItsNewFloors) {
    std::string assets = TOWER;
    // The text to replace must occur in the assets exactly as written. Otherwise find returns npos
    // and replace throws std::out_of_range, so rewording TOWER means rewording these calls.
    const auto replace = [&assets](const std::string& from, const std::string& to) {
        assets.replace(assets.find(from), from.size(), to);
    };
    // Two waves a floor make six in an attempt, which lets a case stop half-way up a floor.
    replace("Floor: !ChallengeStageDefinition {}", "Floor: !ChallengeStageDefinition {Flow: {WavePresets: [{}, {}]}}");
    // The new keys go in front of PricePerAttempt, which the replacement ends with so that it is
    // kept. Their indentation has to match that of the tower's other keys.
    replace("    PricePerAttempt:", R"(    RunRewardGenerator: !BundleDefinition
      Records:
        - !CurrencyRewardPreset {Currency: S/Coins, Amount: 10, Modifier: !ChallengeNewStagesCompletedRewardModifier {}}
        - !CurrencyRewardPreset {Currency: S/Gems, Amount: 60, Modifier: !ChallengeAttemptPercentageRewardModifier {}}
    SuccessfulRunRewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: S/Coins, Amount: 7}]}
    PricePerAttempt:)");
    Boot(assets);
    ChallengeLevelModule& tower = Tower();
    // Coins and gems come in the same reward, so the parts are told apart by their currency before
    // they are added up.
    const auto paid = [](const Ref<IRewardInstance>& reward, const char* currency) {
        int total = 0;
        for (const auto& part : RewardUtils::ExtractRewardInstanceType<ACurrencyRewardInstance>(reward)) {
            if (part->CurrencyDefinition() == Load<ABaseCurrencyDefinition>(currency)) total += part->Amount();
        }
        return total;
    };
    struct Case {
        int MaxReached;
        int FloorWithinAttempt;
        int Wave;  ///< Of the floor's two; the second one finished wins the attempt.
        int Coins;
        int Gems;  ///< 60 for the whole attempt of three floors.
    };
    // Gems follow the waves played out of six: one is 10, three are 30, six are 60. Coins are 10
    // for each floor climbed above MaxReached: from 5 the second case gets to 6, one new floor
    // with a maximum of 5 and none in the third case, whose maximum is 7.
    const Case cases[] = {
        {5, 0, 1, 0, 10},           // Half of the first floor: nothing new.
        {5, 1, 1, 10, 30},          // Half-way up the second floor: the first is new.
        {7, 1, 1, 0, 30},           // Still below the highest floor reached: none new.
        {5, 2, 2, 3 * 10 + 7, 60},  // Won: all three new, and the success reward.
    };
    for (const Case& test : cases) {
        tower.TrySetCurrentStage(5);
        // Set after the current floor, so that moving the floor cannot change the maximum that the
        // case asks for.
        Persistent().SetMaxReachedStageIndex(test.MaxReached);
        const Ref<ChallengeLevelContext> context = tower.GenerateLevelContext();
        for (int floor = 0; floor < test.FloorWithinAttempt; ++floor) context->ProceedToNextStage();
        const auto run = New<RunInstance>(context);
        // The last wave of a floor has index 1. Wave 2 in a case means that this one was finished
        // too, which is told by the wave result and not by a higher index.
        context->CurrentWaveIndex = std::min(test.Wave, 1);
        if (test.Wave == 2) run->SetWaveResult(WaveResultType::Finished);
        // Checks the setup: a finished last wave wins here because the case stands on the
        // attempt's third floor.
        ASSERT_EQ(run->IsWin(), test.Wave == 2);

        const std::string label =
            fmt::format("floor {} wave {} above {}", test.FloorWithinAttempt, test.Wave, test.MaxReached);
        const Ref<IRewardInstance> reward = run->GenerateReward();
        ASSERT_TRUE(Cast<MultiRewardInstance>(reward)) << label;
        EXPECT_EQ(paid(reward, "Coins"), test.Coins) << label;
        EXPECT_EQ(paid(reward, "Gems"), test.Gems) << label;
    }
}

// A season's own looks come first, and the floor's own go over them.
TEST_F(ChallengeTest, AnAttemptWearsItsSeasonsLooksBeneathItsFloors) {
    std::string assets = TOWER;
    // The text stops before the list's closing bracket, so the module appended to it lands inside
    // winter's list.
    const std::string winter =
        "ModulesTemplates: [{use: S/_Tower, ID: S/Tower, PersistentSaveDataVariable: S/Progress}";
    assets.replace(assets.find(winter), winter.size(), winter + ", !VisualPresetSeasonModule {ID: S/Look}");
    // Added at the end with TOWER's own indentation, which makes it one more asset beside the
    // others.
    Boot(assets + "  Look: !SeasonModuleID {}\n");
    const auto* look = Seasons().TryGetUniqueModule<VisualPresetSeasonModule>(*Load<SeasonModuleID>("Look"));
    ASSERT_TRUE(look);
    const Ref<ChallengeLevelContext> context = Tower().GenerateLevelContext();
    // Addresses are compared, so the context has to refer to the very bundles of the season and
    // the floor, in this order.
    EXPECT_THAT(context->GetVisualBundle(),
                ElementsAre(&look->Presets(), &context->GetStageInstance()->Definition()->Visual()));
}

TEST_F(ChallengeTest, UnlockingDrawsAStartOnAWholeHourBetweenTheOffsetsOnce) {
    Boot(TOWER);
    // The offsets are one day and three days in seconds.
    constexpr const char* MANAGER =
        "{ChallengeStartVariable: S/StartsAt, ChallengeUnlockedVariable: S/Unlocked, MinimalOffsetAfterUnlocking: "
        "86400, MaximalOffsetAfterUnlocking: 259200, ChallengeUnlockRequirement: !ConstantBooleanRequirement {}}";
    // Leaves the whole hour. Started at midnight, a draw in whole days would end on an hour
    // without any rounding.
    Clock::Skip(TimeSpan::FromMinutes(17));
    const ChallengesManager& manager = AddService<ChallengesManager>(MANAGER);
    EXPECT_TRUE(manager.IsUnlocked());
    const DateTime start = Load<PersistentDateTimeVariable>("StartsAt")->GetValue();
    // The bounds are inclusive and count from midnight, not from 00:17, so an earliest draw cut
    // down to its hour still fits.
    EXPECT_GE(start, FEB_20 + TimeSpan::FromDays(1));
    EXPECT_LE(start, FEB_20 + TimeSpan::FromDays(3));
    EXPECT_EQ(start.TimeOfDay().Ticks() % TimeSpan::FromHours(1).Ticks(), 0) << "on a whole hour";

    Reboot();
    // Five days on, a new draw would lie beyond the latest start the first one could give, so an
    // equal value proves that the saved one was kept.
    Clock::Skip(TimeSpan::FromDays(5));
    AddService<ChallengesManager>(MANAGER);
    EXPECT_EQ(Load<PersistentDateTimeVariable>("StartsAt")->GetValue(), start) << "drawn once per installation";
}

// The window.

TEST_F(ChallengeTest, TheWindowShowsTheFloorsTowardsTheCheckpointAndWhereItStoodLastTime) {
    Boot(TOWER);
    ChallengeLevelModule& tower = Tower();
    // In these references # is the object itself and #Checkpoint its child, so the object's own
    // text shows the progress and the child's text the checkpoint.
    SceneObject& view = Spawn(R"(components:
  - !Slider {}
  - !Text {}
  - !ChallengesStageProgressBarView {ProgressBar: "#", CurrentProgressText: "#", AnimateProgressDuration: 0.5}
  - !ToggleActiveObjects {}
  - !SeasonController
    Components: [!ChallengeModuleComponent {CurrentCheckpointText: "#Checkpoint", ProgressBar: "#", IsCheckpointRewardClaimableToggle: "#"}]
children:
  - {name: Checkpoint, components: [!Text {}]}
)");
    const auto shown = [&] { return view.GetComponent<Text>()->GetText(); };
    const auto checkpoint = [&] { return view.Find("Checkpoint")->GetComponent<Text>()->GetText(); };
    const auto claimable = [&] { return view.GetComponent<ToggleActiveObjects>()->State(); };
    auto& controller = *view.GetComponent<SeasonController>();

    // Before the season keeps a record, nothing is reached and nothing pending.
    controller.SetSeason(tower.ParentSeason());
    // The number is that of the checkpoint ahead, so floor 0 shows 1 and floor 23 shows 3.
    EXPECT_EQ(checkpoint(), "1");
    EXPECT_EQ(shown(), "0/10");
    EXPECT_FALSE(claimable());

    // Two rewards claimed match the two checkpoints below 23, so nothing is pending, and the bar
    // shows the 3 floors climbed since 20.
    Record(tower).SetCurrentStageIndex(23);
    Record(tower).SetIntervalRewardsClaimed(2);
    Record(tower).SetLastSeenStageIndex(0);
    // The season is set again after each change to the record, which is what makes the view read
    // it anew.
    controller.SetSeason(tower.ParentSeason());
    EXPECT_EQ(checkpoint(), "3");
    EXPECT_EQ(shown(), "3/10");
    // Showing the floor also stores it as the last one seen, the point from which a later
    // animation starts.
    EXPECT_EQ(tower.LastSeenStageIndex(), 23);
    EXPECT_FALSE(claimable());

    // A pending checkpoint fills the bar and remembers its floor, so that the claim starts the bar from empty.
    Record(tower).SetIntervalRewardsClaimed(1);
    // One claimed reward against two checkpoints reached leaves the one at 20 pending.
    controller.SetSeason(tower.ParentSeason());
    EXPECT_EQ(shown(), "10/10");
    EXPECT_EQ(tower.LastSeenStageIndex(), 10);
    EXPECT_TRUE(claimable());
    // One second outlasts the animation of 0.5, so the slider is read at rest.
    RunSeconds(1);
    EXPECT_FLOAT_EQ(view.GetComponent<Slider>()->Value(), 1);

    Record(tower).SetIntervalRewardsClaimed(2);
    controller.SetSeason(tower.ParentSeason());
    EXPECT_EQ(shown(), "3/10");
    EXPECT_LT(view.GetComponent<Slider>()->Value(), 0.3f) << "it climbs from where the screen stood: 0 of 10";
    RunSeconds(1);
    EXPECT_FLOAT_EQ(view.GetComponent<Slider>()->Value(), 0.3f);
}

TEST_F(ChallengeTest, TheListShowsTheComingAndRunningChallengesInOrderAndThenPlacesForMore) {
    // Entry carries TOWER's indentation and so becomes S/Entry, the template that the list names
    // for its rows.
    Boot(std::string(TOWER) + R"(
  Entry:
    components: [!Button {}, !ToggleActiveObjects {}, !SeasonController {}, !ChallengeButtonController {Button: "#", IsEmptyToggle: "#", SeasonController: "#"}]
)");
    // Summer is announced too, but it is not among the module ids and so gets no row. Two seasons
    // and two coming-soon entries make four.
    SceneObject& view = Spawn(R"(components:
  - !ParentViewBehaviour {}
  - !ChallengeScrollerController
    ChallengeButtonList: {Template: S/Entry, ParentTransform: "#List"}
    ComingSoonEntriesCount: 2
    ChallengeModuleIDs: [S/SpringTower, S/Tower]
    ChallengeDetailWindowDefinition: S/ClaimWindow
children:
  - {name: List, components: [!ParentViewBehaviour {}], children: [{name: Authored}]}
)");
    // The scroller fills its list when the view is shown, so showing it is called by hand here.
    view.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    SceneObject& list = *view.Find("List");
    std::vector<SceneObject*> shown;
    for (int i = 0; i < list.ChildCount(); ++i) {
        // Rows that are present but inactive do not count as shown.
        if (list.Child(i).ActiveSelf()) shown.push_back(&list.Child(i));
    }
    // The announced spring tower and the running winter one, in the order of the ids, then two empty places; the
    // authored row is gone.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(view.Find("List/Authored"), nullptr);
    const auto seasonOf = [&](size_t i) { return shown[i]->GetComponent<SeasonController>()->Season(); };
    EXPECT_EQ(seasonOf(0), Tower("SpringTower").ParentSeason());
    EXPECT_EQ(seasonOf(1), Tower().ParentSeason());
    for (size_t i = 0; i < shown.size(); ++i) {
        // The toggle marks an empty place, so it is off for the two seasons and on from the third
        // row.
        EXPECT_EQ(shown[i]->GetComponent<ToggleActiveObjects>()->State(), i >= 2) << i;
    }
}

TEST_F(ChallengeTest, AnAttemptThatDoesNotStartAfterItsPriceWasPaidGivesThePriceBackAndClosesNothing) {
    Boot(TOWER);
    auto& coins = *AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Load<ABaseCurrencyDefinition>("Coins"));
    // 25 coins cover the price of 10, so the purchase itself cannot be what fails.
    AGame::Service<ICurrencyManager>()->AddCurrency({Load<ABaseCurrencyDefinition>("Coins"), 25.0});
    SceneObject& view = Spawn(R"(components:
  - !ParentViewBehaviour {}
  - !Button {}
  - !PurchaseWithCurrencyButton {PurchaseButton: "#"}
  - !ChallengePlayButton {PlayButton: "#"}
)");
    view.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    int started = 0;
    // Counts started attempts through the same listener that pays pass points for them.
    const auto runs = New<ChallengeRunStartedPointsListener>();
    runs->AddListener(Action<int>(Self(), [&](int) { ++started; }));
    runs->Initialize();
    // The button passes the tower's price on to the purchase button, which is given none in the
    // YAML.
    view.GetComponent<ChallengePlayButton>()->SetModule(&Tower());
    auto& purchase = *view.GetComponent<PurchaseWithCurrencyButton>();
    EXPECT_EQ(purchase.PurchaseCost().Value(), 10);
    int paid = 0;
    purchase.SignalOnPurchaseSuccess.AddListener(Self(), [&] { ++paid; });

    // No level service runs the challenge here: the attempt cannot start.
    view.GetComponent<Button>()->ClickedSignal.Dispatch();
    // Gives the purchase, the failed start and the refund the frames they need to run through.
    RunFrames(2);
    // Without this count, a balance of 25 could also mean that nothing was ever bought.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(coins.Value(), 25);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(view.ActiveSelf());
    // The callback holds a reference to a local variable, so the listener is stopped before the
    // test returns.
    runs->Terminate();
}

// Points for the pass.

class ChallengePointsTest : public ChallengeTest {
public:
    // Reads the listener through a pass template, the way a pass would hold it. The callback is
    // added before Initialize, so no payment can slip by unrecorded. The caller ends the listener
    // with Terminate.
    Ref<ABattlePassPointsListener> Listener(const std::string& yaml) {
        const auto pass =
            LoadText<BattlePassSeasonTemplate>("!BattlePassSeasonTemplate {PointsListeners: [" + yaml + "]}");
        Ref<ABattlePassPointsListener> listener = pass->GetPointsListeners().at(0);
        listener->AddListener(Action<int>(Self(), [this](int points) { this->points.push_back(points); }));
        listener->Initialize();
        return listener;
    }

    // Keeps each payment as an entry of its own, so a payment of 0 differs from no payment and two
    // payments are not mistaken for one larger one.
    std::vector<int> points;
};

TEST_F(ChallengePointsTest, SpentCurrencyPaysItsShareRoundedToEven) {
    Boot(TOWER);
    const auto listener =
        Listener("!CurrencySpentPointsListener {CurrencyDefinition: S/Coins, CurrencyMultiplier: 0.5}");
    const auto currencies = AGame::Service<ICurrencyManager>();
    const CurrencyAmount coins(Load<ABaseCurrencyDefinition>("Coins"), 100);
    currencies->AddCurrency(coins);
    currencies->AddCurrency({Load<ABaseCurrencyDefinition>("Gems"), 50});
    EXPECT_THAT(points, IsEmpty()) << "gains, and another currency, pay nothing";

    // Half of 5, 7, 3, 1 and 9 is 2.5, 3.5, 1.5, 0.5 and 4.5, which goes to the even 2, 4, 2, 0
    // and 4. Together the spends take 29 of the 100 coins, so none of them fails for want of
    // money.
    const std::pair<int, int> spends[] = {{5, 2}, {7, 4}, {3, 2}, {1, 0}, {4, 2}, {9, 4}};
    for (const auto& [spent, expected] : spends) {
        points.clear();
        ASSERT_TRUE(currencies->TrySpendCurrency(coins.CopyWithValue(spent)));
        EXPECT_THAT(points, ElementsAre(expected)) << spent;
    }
    points.clear();
    ASSERT_TRUE(currencies->TrySpendCurrency({Load<ABaseCurrencyDefinition>("Gems"), 10}));
    EXPECT_THAT(points, IsEmpty());
    // After this, spending the listener's own currency pays nothing either.
    listener->Terminate();
    ASSERT_TRUE(currencies->TrySpendCurrency(coins.CopyWithValue(5)));
    EXPECT_THAT(points, IsEmpty());
}

TEST_F(ChallengePointsTest, FloorsPayBelowTheHighestFloorOrOnlyAtIt) {
    Boot(TOWER);
    struct Case {
        bool OnlyForMaxReached;
        int Floor;
        int MaxReached;
        bool Pays;
    };
    // Normally a floor pays when it is below the highest one, as 4 is below 5. With
    // OnlyForMaxReached it has to equal it. A floor above the highest pays in neither mode, and
    // neither does floor 0 against a highest of -1.
    const Case cases[] = {
        {false, 4, 5, true}, {false, 5, 5, false}, {false, 6, 5, false}, {false, 0, -1, false},
        {true, 5, 5, true},  {true, 4, 5, false},  {true, 6, 5, false},
    };
    for (const Case& test : cases) {
        // fmt writes the bool as true or false, which YAML reads back as one.
        const auto listener = Listener(fmt::format(
            "!ChallengeRunCompletedPointsListener {{PointsPerRun: 3, OnlyForMaxReached: {}}}", test.OnlyForMaxReached));
        points.clear();
        // The event is sent directly, so no run has to be played, and its payment is read right
        // after it.
        AGame::GlobalEventAggregator().Trigger(GameplayEvents::ChallengeFloorCompletedEvent{
            .StageIndex = test.Floor, .MaxReachedStageIndex = test.MaxReached});
        EXPECT_EQ(points, test.Pays ? std::vector{3} : std::vector<int>{})
            << test.Floor << " of " << test.MaxReached << (test.OnlyForMaxReached ? " at the maximum" : "");
        // Listeners of earlier cases would otherwise answer the next event too and add points of
        // their own.
        listener->Terminate();
    }
}

TEST_F(ChallengePointsTest, AStartedAttemptPaysOnceThoughItsListenerStartedTwice) {
    Boot(TOWER);
    const auto listener = Listener("!ChallengeRunStartedPointsListener {PointsPerRun: 4}");
    // Listener has already initialised it once, so this is the second start; a doubled
    // subscription would show as two entries of 4.
    listener->Initialize();
    AGame::GlobalEventAggregator().Trigger(ChallengeRunStartedEvent{&Tower()});
    EXPECT_THAT(points, ElementsAre(4));
    // One Terminate is enough although it was started twice: the next event adds nothing, and the
    // single 4 is still all there is.
    listener->Terminate();
    AGame::GlobalEventAggregator().Trigger(ChallengeRunStartedEvent{&Tower()});
    EXPECT_THAT(points, ElementsAre(4));
}

}  // namespace
}  // namespace Entities
