/*
 * Checks the world's rules below the views: which stages and modes a victory opens, how
 * definitions cast enemies and price rewards, and how star rewards are won, claimed, saved and
 * reported. The fixture boots the game in its constructor, so tests start with no stage won and
 * add their own definitions with Assets::AddText() afterwards. Where a test calls Restart(), the
 * checks after it can pass only if the state went through the save data. Indices count from zero,
 * and numbers shown or logged count from one.
 */
#include "Engine/Scene/Scene.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/EnemyID.h"
#include "Entities/LoggedEvent.h"
#include "Entities/WorldProgress/ScalingDefinitions.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageGroup.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Entities/WorldProgress/WorldManagerCheats.h"
#include "Entities/WorldProgress/WorldProgressSaveData.h"
#include "Entities/WorldProgress/WorldUnitRecord.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Entities {
namespace {

using enum StageDiffMode;
using testing::ElementsAre;

class WorldTest : public GameTest {
public:
    // Three stages won bring the rating prompt, which would cover the menu after a restart.
    WorldTest() {
        // Put in ahead of Boot(), so that the service comes up from this empty component list.
        AddContent("Services/RateApp", "components: []");
        Boot();
    }

    // Looked up again on each call, so after a Restart() the tests reach the manager that serves
    // then and do not hold on to an earlier reference.
    static WorldManager& World() { return *AGame::Service<WorldManager>(); }
    static StageModeWrapper& Mode(int stage, StageDiffMode mode) {
        return *World().GetOrCreateStageInstance(stage)->GetModeInstance(mode);
    }
};

// Winning index n opens n + 1 in Normal and n - 2 in Hard. So 1 opens stage 2 but no hard mode
// yet, and 2 opens stage 3 and the hard mode of stage 0.
TEST_F(WorldTest, AVictoryOpensTheNextStageAndTheHardModeOfTheOneTwoBack) {
    EXPECT_EQ(World().UnlockedStageInstances().size(), 1u);
    EXPECT_FALSE(World().TryGetPreviousStage());
    EXPECT_FALSE(World().IsStageDiffModeUnlocked(Normal, 1));

    std::vector<std::string> heard;
    World().WorldProgressChangedSignal.AddListener(&World(), [&] { heard.push_back("progress"); });
    World().CurrentStageChangedSignal.AddListener(&World(), [&] { heard.push_back("stage"); });
    World().SetHighestStageIndexCompleted(1);
    // The order matters to listeners: progress is announced first, so whoever hears of the new
    // stage can already rely on the new progress.
    EXPECT_THAT(heard, ElementsAre("progress", "stage"));
    EXPECT_TRUE(World().IsStageDiffModeUnlocked(Normal, 2));
    EXPECT_FALSE(World().IsStageDiffModeUnlocked(Hard, 0));

    World().SetHighestStageIndexCompleted(2);
    // Takes run 0 before the restart, so getting 1 afterwards shows that the counter is saved and
    // not started over.
    EXPECT_EQ(World().TakeNextRunIndex(), 0);
    Restart();
    EXPECT_TRUE(World().IsStageDiffModeUnlocked(Hard, 0));
    EXPECT_FALSE(World().IsStageDiffModeUnlocked(Hard, 1));
    EXPECT_EQ(World().GetCurrentStage()->StageNumber(), 4);
    EXPECT_EQ(World().TakeNextRunIndex(), 1);
}

TEST_F(WorldTest, ASavedStageBeyondTheUnlockedOnesIsClamped) {
    // Writes to the save data directly, past the world's own setters. With nothing won only stage
    // 0 is open, so the restart has to fall back to it.
    World().SaveData().SetCurrentStageIndex(500'000);
    Restart();
    EXPECT_EQ(World().GetCurrentStage()->StageIndex(), 0);
}

TEST_F(WorldTest, StagesLoopAndAGroupWithoutLoopingStagesEndsWithItsFixedOnes) {
    Assets::AddText("Test", R"(assets:
  A: !ChallengeStageDefinition {}
  B: !ChallengeStageDefinition {}
  C: !ChallengeStageDefinition {}
  Looping: !StageGroup {Stages: [Test/A], LoopingStages: [Test/B, Test/C]}
  Finite: !StageGroup {Stages: [Test/A, Test/B]})");
    std::string order;
    // Index 0 takes the fixed A; from there B and C alternate, so 3 and 4 repeat what 1 and 2
    // gave.
    for (int index = 0; index < 5; ++index)
        order += Assets::Load<StageGroup>("Test/Looping")->GetStageDefinition(index)->UniqueID();
    EXPECT_EQ(order, "ABCBC");

    const StageGroup& finite = *Assets::Load<StageGroup>("Test/Finite");
    EXPECT_EQ(finite.GetStageDefinition(1)->UniqueID(), "B");
    // Index 2 is one past the two fixed stages, and with nothing to loop over the group throws
    // instead of returning null.
    EXPECT_THROW(finite.GetStageDefinition(2), Exception);
}

TEST_F(WorldTest, StagesAreTheSameByDefinitionAndIndexAndSortByIndex) {
    const StageInstance& first = *World().GetOrCreateStageInstance(0);
    // A separate object with the same definition and index, so equality cannot come from comparing
    // addresses.
    const StageInstance twin(first.Definition(), 0);
    const StageInstance elsewhere(first.Definition(), 7);
    EXPECT_TRUE(twin == first);
    EXPECT_EQ(twin.GetHashCode(), first.GetHashCode());
    EXPECT_FALSE(elsewhere == first);
    EXPECT_NE(elsewhere.GetHashCode(), first.GetHashCode());
    EXPECT_FALSE(StageInstance(nullptr, 0) == first);
    EXPECT_LT(first.CompareTo(&elsewhere), 0);
    // An instance sorts after null, so comparing with null is allowed.
    EXPECT_GT(first.CompareTo(nullptr), 0);
}

TEST_F(WorldTest, ARangeMappingCastsByMission) {
    Assets::AddText("Test", R"(!ChallengeStageDefinition
UnitPresets:
  - EnemyID: {DefaultUnit: Enemies/Boulder}
    UnitMapping: !RangeWorldUnitMapping
      RangeEntries: [{EnemyDefinition: Enemies/Gloom}, {EnemyDefinition: Enemies/Moth, FromMission: 5}])");
    const Ref<WorldUnitRecord> record = Assets::Load<AStageDefinition>("Test")->UnitPresets().at(0);
    // An entry holds from its FromMission on, inclusive: 4 still gives Gloom and 5 gives Moth. The
    // first entry names no mission and covers even -1. Boulder, the default unit, is never cast
    // because the mapping takes precedence.
    for (const auto& [mission, enemy] : {std::pair{-1, "Gloom"}, {4, "Gloom"}, {5, "Moth"}, {12, "Moth"}}) {
        EXPECT_EQ(record->GetEnemyDefinition(mission)->UniqueID(), enemy) << mission;
    }
}

// The kinds that a stage's waves ask for and that no record casts are listed once, in the waves' order; every record
// casts a unit, so two records of one kind give two.
TEST_F(WorldTest, AStageListsTheKindsNobodyCastsAndEveryUnitThatItsRecordsCast) {
    Assets::AddText("Test", R"(!ChallengeStageDefinition
UnitPresets:
  - {EnemyID: Roles/Walker}
  - {EnemyID: Roles/Walker, UnitMapping: !SingleWorldUnitMapping Enemies/Elder}
Flow:
  WavePresets:
    - Enemies: [{EnemyType: Roles/Runner, Count: 1}, {EnemyType: Roles/Walker, Count: 1}]
    - Enemies: [{EnemyType: Roles/Flyer, Count: 1}, {EnemyType: Roles/Runner, Count: 1}])");
    const auto stage = Assets::Load<AStageDefinition>("Test");
    // The waves ask for Runner, Walker, Flyer and Runner again. Walker has records and drops out,
    // and the second Runner is a repeat, which leaves Runner and Flyer.
    EXPECT_THAT(stage->GetMissingRequiredEnemyIds(),
                ElementsAre(Assets::Load<EnemyID>("Roles/Runner"), Assets::Load<EnemyID>("Roles/Flyer")));
    // The record without a mapping falls back to the default unit of its kind, and the other gives
    // the unit its mapping names.
    EXPECT_THAT(stage->GetAllEnemyDefinitions(), ElementsAre(Assets::Load<EnemyID>("Roles/Walker")->DefaultUnit(),
                                                             Assets::Load<EnemyDefinition>("Enemies/Elder")));
}

TEST_F(WorldTest, AScaledCurrencyPaysThePriceAtTheTierInWholeAmounts) {
    Assets::AddText("Test", R"(assets:
  Price: !IncrementLevelPricingDefinition {Currency: Currencies/Gems, LevelData: [{Level: 1, Increment: 7}]}
  Pay: !BundleDefinition {Records: [!ScaledCurrencyRewardDefinition {LevelPricingDefinition: Test/Price}]})");
    auto& pay = *Cast<ScaledCurrencyRewardDefinition>(
        Assets::Load<BundleDefinition>("Test/Pay")->AllRecords().at(0)->RewardPreset());
    const auto paid =
        Cast<CurrencyIntRewardInstance>(pay.TryGenerateReward(false, New<TieredBundleGeneratorContext>(3)));
    ASSERT_TRUE(paid);
    // Tier 3 costs three increments of 7, and the reward pays that price out as a whole number.
    EXPECT_EQ(paid->GetCurrencyAmount().GetValue<int>(), 21);

    const auto free = pay.TryGenerateReward(false, New<TieredBundleGeneratorContext>(0));
    EXPECT_TRUE(Cast<EmptyRewardInstance>(free)) << "a price of nothing pays an empty reward, and succeeds";

    // Without a context there is no tier to price. Unlike the free tier, which succeeds with an
    // empty reward, this returns null and logs an error.
    EXPECT_FALSE(pay.TryGenerateReward(false, nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre("Missing tiered bundle generator context"));
}

TEST_F(WorldTest, StarsFollowTheBestVictoryOfTheirOwnMode) {
    EXPECT_FALSE(Mode(0, Normal).HasClaimableReward()) << "the first star asks for no health, but for a victory";
    Mode(0, Normal).SetBestHealth(0.5f);
    // Marks the second star as seen and leaves the first unseen, so one unseen star is enough for
    // the question to be answered with yes.
    Mode(0, Normal).SetStarRewardSeen(1, true);
    EXPECT_TRUE(World().GetCurrentStage()->HasUnseenStarRewardInAnyMode());
    // Claiming also settles the arrival: star 0 was never marked as seen, yet it no longer counts
    // as unseen.
    Mode(0, Normal).SetStarRewardClaimed(0, true);
    EXPECT_FALSE(Mode(0, Normal).HasUnseenStarReward());
    Restart();

    // A best health of 0.5 survives the restart and reaches star 1 but not star 2, whose claim is
    // refused. Hard keeps a record of its own and has won nothing.
    EXPECT_TRUE(Mode(0, Normal).IsStarRewardUnlocked(1));
    EXPECT_FALSE(Mode(0, Normal).IsStarRewardUnlocked(2));
    EXPECT_FALSE(Mode(0, Normal).TryClaimStarReward(2));
    EXPECT_FALSE(Mode(0, Hard).HasClaimableReward());
}

// Only a campaign stage has star chests: a challenge's floor answers no to every question, whatever its record holds.
TEST_F(WorldTest, AFloorOfAChallengeHasNoStars) {
    Assets::AddText("Test", "!ChallengeStageDefinition {}");
    // The wrapper gets a save record of its own, so nothing set below touches the world's
    // progress.
    const auto floor = New<StageModeWrapper>(4, Assets::Load<AStageDefinition>("Test"), Normal, New<ModeSaveData>());
    floor->SetBestHealth(1);
    floor->SetStarRewardSeen(2, true);
    EXPECT_FALSE(floor->IsStarRewardUnlocked(0));
    EXPECT_FALSE(floor->HasClaimableReward());
    EXPECT_FALSE(floor->HasUnseenStarReward());
    EXPECT_FALSE(floor->TryClaimStarReward(0));
    EXPECT_FALSE(floor->IsStarRewardSeen(1)) << "flags below the one set read false";
    // The record still keeps the flag. It is the questions about chests that are refused, not the
    // writing.
    EXPECT_TRUE(floor->IsStarRewardSeen(2));
}

TEST_F(WorldTest, ARecordFromBeforeTheHardModeBecomesTheNormalOne) {
    const auto stage = New<StageSaveData>();
    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    // The two lists hold opposite flags, so reading the claimed list as the seen one, or the other
    // way round, would fail the checks below.
    json.Populate(Json::Parse(R"({"bH": 0.75, "lostCount": 2, "cRI": [true, false], "sRI": [false, true]})"), *stage);

    const ModeSaveData& normal = stage->GetModeSaveData(Normal);
    EXPECT_EQ(normal.BestHealth(), 0.75f);
    EXPECT_EQ(normal.LostCount(), 2);
    EXPECT_TRUE(normal.IsRewardClaimed(0) && !normal.IsRewardClaimed(1) && normal.IsRewardSeen(1));
    const Json written = json.ToJson(stage);
    // Writing uses the new layout only: the health moves from the top level to the Normal entry
    // under md.
    EXPECT_FALSE(written.Find("bH"));
    EXPECT_TRUE(written.Find("md")->Find("Normal")->Find("bH"));
}

TEST_F(WorldTest, AStarChestPaysOnce) {
    const auto coins = [] {
        const auto currency = Assets::Load<ABaseCurrencyDefinition>("Currencies/Coins");
        return AGame::Service<ICurrencyManager>()->GetCurrencyPocket(currency)->Value();
    };
    const int before = coins();
    Mode(0, Normal).SetBestHealth(0.1f);
    EXPECT_TRUE(Mode(0, Normal).TryClaimStarReward(0));
    // The restart sits between the two claims, so both the coins paid and the refusal of a second
    // payment must come from the save.
    Restart();
    EXPECT_GT(coins(), before);
    EXPECT_FALSE(Mode(0, Normal).TryClaimStarReward(0));
}

TEST_F(WorldTest, ProgressAndStarChestsAreReportedByStageNumber) {
    World().SetHighestStageIndexCompleted(2);
    // Index 2 is reported as stage 3, here as quoted text, whereas the chest event below writes
    // plain numbers and turns star entry 1 into star 2.
    EXPECT_THAT(LoggedEvent(Play(), "max_stage"), testing::HasSubstr(R"("value":"3")"));

    Mode(2, Normal).SetBestHealth(1);
    ASSERT_TRUE(Mode(2, Normal).TryClaimStarReward(1));
    EXPECT_THAT(LoggedEvent(Play(), "star_chest_claimed"), testing::HasSubstr(R"("stage_number":3,"star_number":2)"));
}

// The developer tools' hook on the world waits for the world service, and has no cheats to offer.
TEST_F(WorldTest, TheCheatsHookFindsTheWorldAndChangesNothing) {
    const std::vector<WorldManagerCheats*> cheats = Scene::FindComponents<WorldManagerCheats>();
    ASSERT_EQ(cheats.size(), 1u);
    EXPECT_EQ(cheats[0]->World(), &World());
    cheats[0]->RegisterCheats();
    cheats[0]->UnregisterCheats();
    // With no stage won the highest index is -1, one below the first stage, and the hook must
    // leave it so.
    EXPECT_EQ(World().HighestStageIndexCompleted(), -1);
}

}  // namespace
}  // namespace Entities
