/*
 * Generates rewards from YAML presets under a tier or run context and compares the amounts paid.
 * Generate puts a preset into a bundle of its own and asks the record for a reward, and Total adds
 * up the parts of one kind. The expected numbers pin down how tiers choose records, how amounts
 * are rounded and how modifiers scale them. The fixture boots the game in its constructor, because
 * the presets name the game's own currencies and towers.
 */
#include "Entities/GameTest.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/Rewards/Tiered/TieredBundleDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/WorldProgress/RunRewards.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Data/Variables/Variables.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/Rewards/RewardUtils.h"

namespace Entities {
namespace {

using Reward = Ref<IRewardInstance>;

// Adds up the amounts of the parts that are of Kind and leaves the others out, so a reward with no
// such part totals 0.
template <class Kind>
int Total(const Reward& reward) {
    int total = 0;
    for (const auto& part : RewardUtils::ExtractRewardInstanceType<Kind>(reward)) total += part->Amount();
    return total;
}

// Money adds currencies together whichever they are, so a test that cares which one was paid has
// to look further, as the blueprint test does.
const auto Money = Total<ACurrencyRewardInstance>;
const auto Materials = Total<RedadMaterialRewardInstance>;
const auto Gems = Total<GemRewardInstance>;

class TieredRewardTest : public GameTest {
public:
    TieredRewardTest() { Boot(); }

    // A null context is allowed and stands for generating outside a tiered bundle or a run.
    Reward Generate(const std::string& presetYaml, const GeneratorContext& context) {
        // The counter gives each call a key of its own, Test/Preset1, Test/Preset2 and so on, so
        // that a preset loaded earlier in the test is not returned in place of the new one.
        const std::string key = fmt::format("Test/Preset{}", ++_count);
        Assets::AddText(key, "!BundleDefinition\nRecords: [" + presetYaml + "]");
        // The record is asked directly, not the bundle, so the context goes straight to the preset
        // under test.
        return Assets::Load<BundleDefinition>(key)->Records().at(0).TryGenerateReward(true, context);
    }

    static GeneratorContext Tier(int tier) { return New<TieredBundleGeneratorContext>(tier); }

private:
    int _count = 0;
};

TEST_F(TieredRewardTest, AFunctionOfTheTierIsRoundedToItsStepWithHalvesToEven) {
    const std::string preset = R"(!TieredBundleWFunctionRewardPreset {
      Generator: !CurrencyTieredFunctionRewardGenerator
        {CurrencyDefinition: Currencies/Coins, RewardAmountFunction: !LinearFunction {A: 2.5}}})";
    // The amount is 2.5 times the tier, rounded to a step of 5. Tiers 1, 4, 5 and 7 give 2.5, 10,
    // 12.5 and 17.5, which is 0.5, 2, 2.5 and 3.5 steps; halves go to the even step, hence 0, 10,
    // 10 and 20.
    for (const auto& [tier, amount] : {std::pair{1, 0}, {4, 10}, {5, 10}, {7, 20}}) {
        EXPECT_EQ(Money(Generate(preset, Tier(tier))), amount) << tier;
    }
    // Tier 4 gives 10, and the scale of 1.5 makes it 15, already a whole number of steps.
    EXPECT_EQ(Money(Generate(preset, New<TieredScaledRewardContext>(4, 1.5f))), 15);
    // Without a context there is no tier to put into the function, and nothing is paid.
    EXPECT_EQ(Money(Generate(preset, nullptr)), 0);
}

// Blueprints scaled by the bundle's tier are the scaling's value there, of some item's blueprints; outside a tiered
// bundle, or without a scaling, there is one.
TEST_F(TieredRewardTest, ScaledBlueprintsFollowTheTierAndAreOneOutsideATier) {
    // From level 1 on, each level adds 2, so tier 1 gives 2 and tier 3 gives 6.
    Assets::AddText("Test/TwoPerTier", "!ScalingValueDefinition\nLevelData: [{Level: 1, Increment: 2}]");
    const std::string preset = "!ScalingRandomBlueprintRewardPreset {ValueScaling: Test/TwoPerTier}";
    for (const auto& [tier, amount] : {std::pair{1, 2}, {3, 6}}) {
        const Reward reward = Generate(preset, Tier(tier));
        EXPECT_EQ(Money(reward), amount) << tier;
        const auto blueprints = Cast<CurrencyIntRewardInstance>(reward);
        ASSERT_TRUE(blueprints) << tier;
        // The amount alone would not tell blueprints from coins, so the class of the currency is
        // checked too.
        EXPECT_TRUE(Cast<BlueprintCurrencyDefinition>(blueprints->GetCurrencyAmount().CurrencyDefinition().Get()))
            << tier;
    }
    EXPECT_EQ(Money(Generate(preset, nullptr)), 1);
    EXPECT_EQ(Money(Generate("!ScalingRandomBlueprintRewardPreset {}", Tier(3))), 1) << "no scaling";
}

TEST_F(TieredRewardTest, ABundlePaysTheRecordOfTheTierAndEachPassIsModifiedOnce) {
    const std::string preset = R"(!TieredBundleRewardPreset {
      Amount: 3,
      Modifier: !CurrencyRewardMultiplierModifier {Multiplier: 2},
      Generator: {Records: [
        {Index: 0, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 1}},
        {Index: 5, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 10}}]}})";
    // Amount 3 means three passes, each doubled by the modifier. Tier 4 uses the record at 0: 3 x
    // 1 x 2 = 6. Doubling the running total after each pass would give 2, 6 and then 14. Tiers 5
    // and 99 use the last record, 3 x 10 x 2 = 60, and -1 lies below the first index and pays
    // nothing.
    for (const auto& [tier, amount] : {std::pair{-1, 0}, {4, 6}, {5, 60}, {99, 60}}) {
        EXPECT_EQ(Money(Generate(preset, Tier(tier))), amount) << tier;
    }
}

TEST_F(TieredRewardTest, SpreadingMaterialsNeverLosesOrMakesAny) {
    // At tier 7 these come to 17 by different routes. The first two state it, one of them with a
    // limit of 0 towers. The scaling adds 2 for levels 1 to 4 and 3 for levels 5 to 7, so 8 + 9.
    // The function gives 7 + 10, and its step of 1 keeps that from being rounded to 15.
    const char* const presets[] = {
        "!RedadMaterialRandomRewardPreset {Amount: 17}",
        "!RedadMaterialRandomRewardPreset {Amount: 17, MaxNumberOfTowersInReward: 0}",
        R"(!ScalingRedadMaterialRandomRewardPreset
             {ValueScaling: {LevelData: [{Increment: 2}, {Level: 5, Increment: 3}]}})",
        R"(!TieredBundleWFunctionRewardPreset {Generator: !RedadTieredFunctionRewardGenerator
             {RewardAmountFunction: !LinearFunction {B: 10}, RoundToNearest: 1}})",
    };
    for (const char* preset : presets) {
        // The spread over towers is random, so it is rolled 30 times; a single roll could miss a
        // split that loses a remainder.
        for (int roll = 0; roll < 30; ++roll) EXPECT_EQ(Materials(Generate(preset, Tier(7))), 17) << preset;
    }
}

// A gem preset's modifier is given no context, so a lost run's gems are not scaled.
TEST_F(TieredRewardTest, ALostRunRoundsCurrenciesToEvenAndMaterialsUpAndLeavesGemsWhole) {
    // A loss with a share of 0.85 pays in full, as the campaign test below checks, so 0.425 is
    // half. Half of 5 is 2.5, which becomes 2 when rounded to even and 3 when rounded up.
    const auto halfWay = New<RunRewardContext>(0, RunResultType::Loss, 0.425f, 60);
    // This tail closes the brace that the calls below open, so the three kinds of preset share one
    // amount and one modifier.
    const std::string rest = "Amount: 5, Modifier: !RunPercentageRewardModifier {}}";
    EXPECT_EQ(Money(Generate("!CurrencyRewardPreset {Currency: Currencies/Coins, " + rest, halfWay)), 2);
    EXPECT_EQ(Materials(Generate("!RedadMaterialRewardPreset {Redad: Towers/Lantern, " + rest, halfWay)), 3);
    // A tier context says nothing about a run, so the run modifier leaves the 5 as it is.
    EXPECT_EQ(Materials(Generate("!RedadMaterialRewardPreset {Redad: Towers/Lantern, " + rest, Tier(0))), 5);
    EXPECT_EQ(Gems(Generate("!GemRewardPreset {" + rest, halfWay)), 5);
    EXPECT_EQ(Gems(Generate("!GemRewardPreset {" + rest, Tier(0))), 5);
}

// A challenge pays by the share of the attempt that was played, and once more for each floor passed for the first time.
TEST_F(TieredRewardTest, AChallengePaysByItsShareAndByItsNewFloors) {
    const auto attempt = [](float share, int newFloors) {
        return New<RunRewardContext>(0, RunResultType::Loss, share, 60, newFloors);
    };
    // Doubled braces are literal ones to fmt; the single pair takes the modifier's name, which
    // becomes its YAML tag.
    const auto paid = [&](const char* modifier, const GeneratorContext& context) {
        return Money(
            Generate(fmt::format("!CurrencyRewardPreset {{Currency: Currencies/Coins, Amount: 10, Modifier: !{} {{}}}}",
                                 modifier),
                     context));
    };
    EXPECT_EQ(paid("ChallengeAttemptPercentageRewardModifier", attempt(0.25f, 0)), 2) << "2.5 rounds to even";
    // The share is capped at the whole attempt: 1.5 pays 10, not 15.
    EXPECT_EQ(paid("ChallengeAttemptPercentageRewardModifier", attempt(1.5f, 0)), 10);
    // The amount is paid once for each new floor, 3 x 10, so no new floor means no payment at all.
    EXPECT_EQ(paid("ChallengeNewStagesCompletedRewardModifier", attempt(1, 3)), 30);
    EXPECT_EQ(paid("ChallengeNewStagesCompletedRewardModifier", attempt(1, 0)), 0);
    EXPECT_EQ(Gems(Generate("!GemRewardPreset {Amount: 5, Modifier: !ChallengeNewStagesCompletedRewardModifier {}}",
                            attempt(1, 0))),
              5)
        << "a gem's modifier knows nothing of the attempt";
}

TEST_F(TieredRewardTest, AVictoryPaysInFullAndAnInstantDefeatNothing) {
    // The stage comes from the game's own content, so the test compares payments with one another
    // and does not fix the full amount.
    const auto stage = Cast<CampaignStageDefinition>(AGame::Service<WorldManager>()->GetCurrentStage()->Definition());
    const auto pay = [&](RunResultType result, float share, float seconds, StageDiffMode mode = StageDiffMode::Normal) {
        // The context is passed by reference. The temporary Ref that owns it lives until the end
        // of the full expression, so it outlasts the call.
        return Money(stage->GenerateRunReward(*New<RunRewardContext>(0, result, share, seconds), mode));
    };
    // Share and time are both 0 here, so the victory alone earns the full amount that the later
    // lines measure against.
    const int full = pay(RunResultType::Win, 0, 0);
    EXPECT_GT(full, 0);
    EXPECT_EQ(pay(RunResultType::Loss, 0.85f, 60), full);
    EXPECT_LT(pay(RunResultType::Loss, 0.5f, 60), full);
    // With no time played, even half of the waves earns nothing.
    EXPECT_EQ(pay(RunResultType::Surrender, 0.5f, 0), 0);
    EXPECT_GT(pay(RunResultType::Win, 1, 60, StageDiffMode::Hard), full);

    const auto hardGems = [&](RunResultType result, float share) {
        return Gems(stage->GenerateRunReward(*New<RunRewardContext>(0, result, share, 60), StageDiffMode::Hard));
    };
    EXPECT_EQ(hardGems(RunResultType::Win, 0), 1);
    // The glowstone's bundle, not the gem itself, scales by the run.
    EXPECT_EQ(hardGems(RunResultType::Loss, 0.1f), 0) << "a tenth of the waves is not worth the hard run's gem";
    // From a share of 0.85 on the scale is 1 again, so the single gem is paid whole.
    EXPECT_EQ(hardGems(RunResultType::Loss, 0.85f), 1);
}

TEST_F(TieredRewardTest, AVariableCanStandInForTheContext) {
    Assets::AddText("Test/Rank", "!IntVariable {InitialValue: 4}");
    Assets::AddText("Test/ByRank", R"(!TieredBundleDefinitionWithVariable
TierControlVariable: Test/Rank
Records:
  - {Index: 1, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 10}}
  - {Index: 5, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 50}})");
    const auto bundle = Assets::Load<ARewardGenerator>("Test/ByRank");
    // The variable is 4, which falls to the record at 1 and pays 10. Tier 9 would have chosen the
    // record at 5, so the context passed in is ignored, and an error says so.
    EXPECT_EQ(Money(bundle->TryGenerateReward(true, Tier(9))), 10);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Context is not supported")));
    // The bundle reads the variable when it generates, so the same loaded bundle moves on to its
    // second record.
    Assets::Load<IntVariable>("Test/Rank")->SetValue(5);
    EXPECT_EQ(Money(bundle->TryGenerateReward(true, nullptr)), 50);
}

TEST_F(TieredRewardTest, EachRecordServesTheIndicesUpToTheNextOnes) {
    Assets::AddText("Test/Steps", R"(!TieredBundleDefinition
Records:
  - {Index: 1, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 1}}
  - {Index: 5, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 5}}
  - {Index: 10, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 10}})");
    const auto bundle = Assets::Load<TieredBundleDefinition>("Test/Steps");
    // Pairs an index with the position of the record that serves it, or -1 where it lies below the
    // first one.
    const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {99, 2}};
    for (const auto& [index, position] : cases) {
        EXPECT_EQ(bundle->TryGetRecordIndex(index).value_or(-1), position) << index;
        const auto* record = bundle->TryGetRecord(index);
        // The index is passed by itself, so a null context will do. Each record pays its own
        // index, which lets the payment show the choice: index 9 falls to position 1 and pays 5.
        EXPECT_EQ(record ? Money(bundle->TryGenerateReward(index, true, nullptr)) : -1,
                  position < 0 ? -1 : record->Index())
            << index;
    }
    const auto& records = bundle->Records();
    // Records sort by index, and a record counts as greater than null.
    EXPECT_EQ(std::tuple(records[0].CompareTo(&records[0]), records[0].CompareTo(nullptr),
                         records[0].CompareTo(&records[1]), records[2].CompareTo(&records[1])),
              std::tuple(0, 1, -1, 1));
    EXPECT_EQ(records[1].Cards(), 5) << "a tiered record's index is its cards";
    EXPECT_TRUE(Cast<EmptyRewardPreset>(RangeIndexBundleRecord().RewardPreset())) << "a new record pays nothing";

    // Filled beforehand so that the test can see a usable context clear the text, not merely leave
    // it alone.
    std::string wanted = "stale";
    EXPECT_TRUE(bundle->IsContextUsable(Tier(3), wanted));
    EXPECT_EQ(wanted, "");
    EXPECT_FALSE(bundle->IsContextUsable(nullptr, wanted));
    EXPECT_EQ(wanted, "TieredBundleGeneratorContext");
    // One error in all: the earlier calls that gave an index with a null context recorded none.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[Reward Generator] Invalid context provided, missing "
                                                   "'TieredBundleGeneratorContext'"));
}

// The older kind keeps its range where older content put it; nothing may generate from it.
TEST_F(TieredRewardTest, AnOlderTieredBundleIsReadButRefusesToGenerate) {
    Assets::AddText("Test/Old", R"(!TieredBundle
minIndex: 2
maxIndex: 9
Records: [{Index: 0, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 10}}])");
    const auto bundle = Assets::Load<TieredBundle>("Test/Old");
    EXPECT_EQ(bundle->MinIndex(), 2);
    EXPECT_EQ(bundle->MaxIndex(), 9);
    ASSERT_EQ(bundle->Records().size(), 1u);
    // Tier 3 lies between the two indices, so the refusal comes from the kind of bundle and not
    // from the tier.
    EXPECT_THROW(bundle->TryGenerateReward(true, Tier(3)), Exception);
    // Checked when compiling: the class has no data members and no virtual functions.
    static_assert(std::is_empty_v<ATieredBundleGenerator>);
}

}  // namespace
}  // namespace Entities
