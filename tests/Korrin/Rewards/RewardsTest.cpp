/*
 * Follows rewards from their making to their claim: YAML text becomes definitions and generators,
 * these create trees of rewards, claimers pay the trees into wallets, and a claim context later
 * plays what is still to be shown. Further checks cover dividing, filtering, saving and analytics
 * of the same trees. The fixture puts three currencies in place for each test, and its helpers
 * build rewards in code or from text. Results are mostly compared as the short text that Spell
 * makes of a tree, so a change of nesting, order or rounding shows up in the expected string.
 */
#include <set>
#include <unordered_set>

#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/CurrencySystem/Wallet.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/WalletRewardClaimers.h"
#include "Korrin/Rewards/CurrencyRewardDefinition.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Dividers/RewardDividers.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/Rewards/Generators/RewardPresets.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Rewards/RewardFilters.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/Rewards/RewardsAnalytics.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Support/FixedDraw.h"

namespace Korrin {
namespace {

using namespace CurrencyRewardsExtensionMethods;
using testing::ElementsAre;
using testing::HasSubstr;

// An asset with a single field of the interface type, so that a definition written inline or as a
// "$Name" constant can be loaded from text. Define wraps its text in one of these and hands back
// the field.
class RewardShelf final : public Asset {
    REFLECTED(RewardShelf);

public:
    Ref<IRewardDefinition> Definition;
};

// The field must be registered under this name, since Define writes "Definition:" into the text
// that it loads.
REFLECT(RewardShelf, Asset) {
    FIELD(Definition);
}

/// "[10 Coins, nothing]"
std::string Spell(const Ref<IRewardInstance>& reward) {
    // Currencies are tried first, then multi rewards. What is left reads as "nothing" if there is
    // a reward at all, which covers empty rewards and holders such as Wrapper, and as "null" if
    // there is none.
    if (const auto currency = Cast<ACurrencyRewardInstance>(reward)) {
        // The amount is read as a double for whole and fractional currencies alike, so 10 prints
        // as "10" and 0.5 as "0.5". The definition is used without a check, so the reward's
        // currency has to resolve.
        return fmt::format("{} {}", currency->GetCurrencyAmount().GetValue<double>(),
                           currency->CurrencyDefinition()->UniqueID());
    }
    const auto multi = Cast<IMultiRewardInstance>(reward);
    if (!multi) return reward ? "nothing" : "null";
    std::string text;
    // Nested multi rewards keep their own brackets through the recursion. An element gives at
    // least one character, so an empty text means that this is the first element and no comma is
    // due.
    for (const auto& element : multi->Rewards()) text += (text.empty() ? "" : ", ") + Spell(element);
    return "[" + text + "]";
}

// Gives each test the three currencies and short ways to build rewards. A test adds its own
// content before it loads anything that refers to it.
class RewardsTest : public KorrinTest {
protected:
    // Coins and Gems are counted in whole numbers and Dust in doubles. Many expected values rest
    // on this difference, for example 7.9 Coins becoming 7 while 0.75 Dust stays as it is.
    RewardsTest() {
        AddContent("Coins", "!CurrencyDefinitionInt {}");
        AddContent("Gems", "!CurrencyDefinitionInt {}");
        AddContent("Dust", "!CurrencyDefinitionDouble {}");
    }

    static Ref<ABaseCurrencyDefinition> Currency(const char* key) { return Assets::Load<ABaseCurrencyDefinition>(key); }
    // The amount is a double whatever the currency, and the currency decides the kind of reward:
    // Of(5, "Coins") can be cast to CurrencyIntRewardInstance.
    static Ref<IRewardInstance> Of(double amount, const char* key) {
        return ToRewardInstance(CurrencyAmount(Currency(key), amount));
    }
    static Ref<IRewardInstance> Multi(RewardList rewards) { return New<MultiRewardInstance>(std::move(rewards)); }
    // Takes either a full "!Type {...}" text or a reference such as "$Sure", which needs the test
    // to have added Constants/Parts first.
    Ref<IRewardDefinition> Define(const std::string& yaml) {
        return LoadText<RewardShelf>("!RewardShelf {Definition: " + yaml + "}")->Definition;
    }
    // Puts the records into a bundle, and an empty string gives a bundle without records. A bundle
    // of one record passes that record's reward on unwrapped, so this also serves to look at a
    // single preset.
    Ref<ARewardGenerator> Bundle(const std::string& records) {
        return LoadText<ARewardGenerator>("!BundleDefinition {Records: [" + records + "]}");
    }
};

TEST_F(RewardsTest, AMultiDefinitionGivesWhatPassesAndThenOneWeightedPick) {
    // Heavy always comes to 21 Gems, as its range is 7 to 7 and its factor 3. Never has a chance
    // of 0 percent, and Weightless takes part in the weighted pick with a weight of 0, so neither
    // can be paid.
    AddContent("Constants/Parts", R"(
Sure: !CurrencyIntRewardDefinition {Currency: Coins, Value: 1}
Never: !CurrencyIntRewardDefinition {Currency: Coins, Value: 2, RandomMode: PercentChance, Probability: 0}
Heavy: !RandomCurrencyIntRewardDefinition {Currency: Gems, Min: 7, Max: 7, Factor: 3, RandomMode: WeightedChance}
Weightless: !CurrencyIntRewardDefinition {Currency: Gems, Value: 4, RandomMode: WeightedChance, Probability: 0}
Other: !CurrencyIntRewardDefinition {Currency: Gems, Value: 5})");
    // In the first case Sure comes before Heavy although it is listed last, because the weighted
    // pick follows what passed. In the third, an amount of 2 repeats the whole creation, and each
    // unit becomes a nested multi reward. In the last, the range lies below zero, so there is no
    // unit to create.
    const std::pair<const char*, const char*> cases[] = {
        {"RewardDefinitions: [$Heavy, $Never, $Weightless, $Sure]", "[1 Coins, 21 Gems]"},
        {"RewardDefinitions: [$Weightless]", "nothing"},
        {"RewardDefinitions: [$Sure], RandomAmountMode: Linear, Min: 2, Max: 2", "[[1 Coins], [1 Coins]]"},
        {"RewardDefinitions: [$Sure], RandomAmountMode: Normal_95, Min: -1, Max: -9", "nothing"},
    };
    for (const auto& [fields, expected] : cases) {
        // The tripled braces leave one literal pair around the fields, as in
        // "!MultiRewardDefinition {RewardDefinitions: [$Sure]}".
        EXPECT_EQ(Spell(Define(fmt::format("!MultiRewardDefinition {{{}}}", fields))->CreateReward()), expected)
            << fields;
    }

    // Never stands first among the guarantees to show that a guarantee can fail its own roll: the
    // first creation has "nothing" in the place of the 1 Coins.
    const auto guaranteed = Define(
        "!MultiRewardDefinitionWithGuarantee {RewardDefinitions: [$Sure, $Heavy], GuaranteedRewards: [$Never, "
        "$Other]}");
    // Each unit takes the next guarantee, with its own roll, in place of its first reward; then units are plain.
    EXPECT_EQ(Spell(guaranteed->CreateReward()), "[nothing, 21 Gems]");
    // The definition remembers which guarantees it has handed out, so the order of these calls
    // matters: the second creation takes Other, and the third finds no guarantee left.
    EXPECT_EQ(Spell(guaranteed->CreateReward()), "[5 Gems, 21 Gems]");
    EXPECT_EQ(Spell(guaranteed->CreateReward()), "[1 Coins, 21 Gems]");

    // A weighted pick that creates nothing adds nothing.
    class Hollow final : public ARandomRewardDefinition {
    public:
        // The weighted mode is set here so that the definition goes into the pick and does not
        // count as one that passes by itself.
        Hollow() { SetRandomMode(RandomMode::WeightedChance); }
        Ref<IRewardInstance> CreateReward(bool) override { return nullptr; }
        Ref<IRewardInstance> GetRewardInstance() override { return nullptr; }
    };
    // As the only entry, the null pick leaves an empty reward rather than a null one or a multi
    // reward with a null in it. Next to Sure it leaves no trace.
    EXPECT_EQ(Spell(New<MultiRewardDefinition>(RewardDefinitionList{New<Hollow>()})->CreateReward()), "nothing");
    EXPECT_EQ(Spell(New<MultiRewardDefinition>(RewardDefinitionList{Define("$Sure"), New<Hollow>()})->CreateReward()),
              "[1 Coins]");

    // A missing entry is a mistake of the author's: it is named and passed over.
    EXPECT_EQ(Spell(New<MultiRewardDefinition>(RewardDefinitionList{nullptr})->CreateReward()), "nothing");
    EXPECT_EQ(Spell(New<MultiRewardDefinition>(RewardDefinitionList{nullptr, Define("$Sure")})->CreateReward()),
              "[1 Coins]");
    // Two creations ran over a null entry, and each reported it once.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("[MultiRewardDefinition] null reward!", "[MultiRewardDefinition] null reward!"));

    // Made from one definition: a multi one lends its entries, any other becomes the only entry.
    const Ref<IRewardDefinition> sure = Define("$Sure");
    EXPECT_EQ(Spell(New<MultiRewardDefinition>(sure)->CreateReward()), "[1 Coins]");
    EXPECT_EQ(New<MultiRewardDefinition>(Define("!MultiRewardDefinition {RewardDefinitions: [$Sure, $Heavy]}"))
                  ->RewardDefinitions.size(),
              2u);
    // The null is given its type so that it reaches the constructor taking one definition, not the
    // one taking a list. It then leaves the list empty instead of adding a null entry.
    EXPECT_TRUE(New<MultiRewardDefinition>(Ref<IRewardDefinition>())->RewardDefinitions.empty());

    // Both guarantees were used up above, so this creation is a plain "[1 Coins, 21 Gems]", which
    // the check of the appended copies below relies on.
    const Ref<IRewardInstance> made = guaranteed->CreateReward();
    EXPECT_EQ(Spell(made->GetCopy<MultiRewardInstance>()), Spell(made));
    EXPECT_FALSE(made->GetCopy<EmptyRewardInstance>()) << "a copy of another kind is none";

    // Copies are appended to a list the caller already holds, and that list is given back.
    RewardList destination{New<EmptyRewardInstance>()};
    RewardList& filled =
        MultiRewardInstance::GetRewardsCopy(Cast<MultiRewardInstance>(made)->Rewards(), true, destination);
    // Compares addresses, as an equal list in another place would not do.
    EXPECT_EQ(&filled, &destination);
    EXPECT_EQ(Spell(New<MultiRewardInstance>(filled)), "[nothing, 1 Coins, 21 Gems]");
}

TEST_F(RewardsTest, AmountsAndRollsKeepToTheirModes) {
    const auto definition = New<MultiRewardDefinition>();
    // Draws 400 amounts and gives back the distinct ones in ascending order, since the set sorts
    // them. The first and last elements are therefore the smallest and largest amounts drawn.
    const auto amounts = [&](RandomAmountMode mode, int min, int max) {
        definition->RandomAmountMode = mode;
        definition->Min = min;
        definition->Max = max;
        std::set<int> seen;
        for (int draw = 0; draw < 400; ++draw) seen.insert(definition->GetAmount());
        return std::vector<int>(seen.begin(), seen.end());
    };
    // This mode leaves Min and Max out of account: a range of 5 to 9 still gives 1.
    EXPECT_THAT(amounts(RandomAmountMode::One, 5, 9), ElementsAre(1));
    EXPECT_THAT(amounts(RandomAmountMode::Linear, 3, 3), ElementsAre(3));
    // Both ends belong to the range. With three equally likely values, the chance that 400 draws
    // miss one of them is negligible.
    EXPECT_THAT(amounts(RandomAmountMode::Linear, 1, 3), ElementsAre(1, 2, 3));
    // The shape of the curve is not tested, only that amounts stay within 2 and 10 and that at
    // least five of the nine possible values turn up.
    const std::vector<int> bell = amounts(RandomAmountMode::Normal_95, 10, 2);
    EXPECT_GE(bell.front(), 2) << "the bounds are taken either way round";
    EXPECT_LE(bell.back(), 10);
    EXPECT_GE(bell.size(), 5u);
    // A mode that is not known throws and does not fall back to some amount.
    EXPECT_THROW(amounts(static_cast<RandomAmountMode>(10), 1, 2), std::out_of_range);

    // Counts how many of 400 rolls pass, so a certain pass reads 400 and a certain failure 0.
    const auto passes = [&](RandomMode mode, float probability) {
        definition->SetRandomMode(mode);
        definition->SetProbability(probability);
        int passed = 0;
        for (int roll = 0; roll < 400; ++roll) passed += definition->ShouldPass() ? 1 : 0;
        return passed;
    };
    // These cases have one possible outcome, so they compare exactly. A percentage above 100 acts
    // like 100. For the weighted mode the number is a weight and not a chance, so even 1000 lets
    // no roll pass: such a definition is chosen by the pick among weighted ones.
    const std::tuple<RandomMode, float, int> sure[] = {
        {RandomMode::WithoutRandom, 0, 400},   {RandomMode::PercentChance, 100, 400},
        {RandomMode::PercentChance, 150, 400}, {RandomMode::PercentChance, 0, 0},
        {RandomMode::ZeroToOneChance, 1, 400}, {RandomMode::ZeroToOneChance, 0, 0},
        {RandomMode::WeightedChance, 1000, 0},
    };
    for (const auto& [mode, probability, passed] : sure)
        EXPECT_EQ(passes(mode, probability), passed) << static_cast<int>(mode) << " " << probability;
    const int half = passes(RandomMode::ZeroToOneChance, 0.5f);
    // About 200 of 400 rolls are expected to pass, with a standard deviation of 10. The limits lie
    // six deviations away on either side, so a random failure is very unlikely.
    EXPECT_TRUE(half > 140 && half < 260) << half;
    EXPECT_THROW(passes(static_cast<RandomMode>(4), 1), std::out_of_range);
}

TEST_F(RewardsTest, AMultiRewardIsEmptyByItsOwnElementsAndCopiesThemWithItsFlag) {
    // A null and an empty reward both count as nothing.
    EXPECT_TRUE(New<MultiRewardInstance>(RewardList{nullptr, New<EmptyRewardInstance>()})->IsEmpty());
    // The check does not look inside nested multi rewards, so one that holds an empty multi reward
    // is not empty itself.
    EXPECT_FALSE(New<MultiRewardInstance>(RewardList{New<MultiRewardInstance>()})->IsEmpty());

    const Ref<IRewardInstance> coins = Of(5, "Coins");
    // The flag is set on the element as well as on the multi reward, so that the copy can be
    // checked at both levels.
    coins->SetClaimed(true);
    const Ref<IRewardInstance> claimed = New<MultiRewardInstance>(RewardList{coins, New<EmptyRewardInstance>()});
    claimed->SetClaimed(true);
    const auto copy = claimed->GetCopy<MultiRewardInstance>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsClaimed());
    EXPECT_EQ(Spell(copy), "[5 Coins, nothing]");
    EXPECT_NE(copy->Rewards().front(), coins) << "each element is copied";
    EXPECT_TRUE(copy->Rewards().front()->IsClaimed());
}

TEST_F(RewardsTest, PresetsRoundEachInTheirOwnWay) {
    // A plain amount for a whole currency is cut, 7.9 to 7, while a multiplied one is rounded to
    // even: 3 times 1.5 is 4.5 and gives 4, 5 times 1.5 is 7.5 and gives 8. Half a Dust comes out
    // as nothing, but 0.75 is kept. Without a currency the preset makes no reward at all, which
    // leaves the surrounding bundle as an empty pair of brackets.
    const std::pair<const char*, const char*> cases[] = {
        {"!CurrencyRewardPreset {Currency: Coins, Amount: 7.9}", "7 Coins"},
        {"!CurrencyRewardPreset {Currency: Dust, Amount: 0.5}", "nothing"},
        {"!CurrencyRewardPreset {Currency: Dust, Amount: 0.75}", "0.75 Dust"},
        {"!RangeCurrencyRewardPreset {Currency: Coins, MinAmount: 2.5, MaxAmount: 2.5}", "2 Coins"},
        {"!CurrencyRewardPreset {Currency: Coins, Amount: 3, Modifier: !CurrencyRewardMultiplierModifier 1.5}",
         "4 Coins"},
        {"!CurrencyRewardPreset {Currency: Coins, Amount: 5, Modifier: !CurrencyRewardMultiplierModifier 1.5}",
         "8 Coins"},
        {"!CurrencyRewardPreset {Currency: Coins, Amount: 0}", "nothing"},
        {"!CurrencyRewardPreset {Amount: 3}", "[]"},
    };
    for (const auto& [preset, expected] : cases)
        EXPECT_EQ(Spell(Bundle(preset)->GenerateReward(false)), expected) << preset;

    // A whole currency's amount reads rounded to even, and as stored.
    const auto preset = [&](const std::string& yaml) {
        // Goes through a bundle because that is how the text gets loaded, then takes the preset
        // out of its first record to read its properties directly.
        return Cast<CurrencyRewardPreset>(Cast<BundleDefinition>(Bundle(yaml))->Records().at(0).RewardPreset());
    };
    const auto whole = preset("!CurrencyRewardPreset {Currency: Coins, Amount: 2.5}");
    // The amount is stored as 2.5 whichever way it is read, and only the whole reading turns it
    // into 2.
    EXPECT_EQ(std::tuple(whole->IsIntAmount(), whole->IsDoubleAmount(), whole->IntAmount(), whole->DoubleAmount()),
              std::tuple(true, false, 2, 2.5));
    EXPECT_TRUE(preset("!CurrencyRewardPreset {Currency: Dust}")->IsDoubleAmount());
    EXPECT_TRUE(preset("!CurrencyRewardPreset {}")->IsDoubleAmount()) << "without a currency";

    // A view shows the multiplied amount cut toward zero, and the answer is false all the same.
    int shown = 5;
    EXPECT_FALSE(preset("!CurrencyRewardPreset {Modifier: !CurrencyRewardMultiplierModifier 1.5}")
                     ->Modifier()
                     ->TryModifyDisplayValue(shown));
    // 5 times 1.5 is 7.5, shown as 7, while the reward paid for the same numbers above is 8. The
    // value is changed in place, so a caller cannot tell from the returned false that nothing
    // happened.
    EXPECT_EQ(shown, 7);
}

TEST_F(RewardsTest, ARollTablePresetPaysWhatItsTableMadeAndSaysWhenThatIsShort) {
    // With adaptive weights, three rolls at frequencies 2 and 1 give the first record twice and
    // the second once, so the outcome can be stated exactly. The second record names no currency
    // and makes no reward, which leaves one roll of the three unpaid.
    AddContent("Table", R"(!RollTableDefinition
UseAdaptiveWeights: true
SkewnessCoefficient: 20
Records:
  - {Frequency: 2, Preset: !CurrencyRewardPreset {Currency: Coins, Amount: 10}}
  - {Frequency: 1, Preset: !CurrencyRewardPreset {Amount: 10}})");
    EXPECT_EQ(Spell(Bundle("!RollTableRewardPreset {Generator: Table, Amount: 3}")->GenerateReward(false)),
              "[10 Coins, 10 Coins]");
    // The two rewards that were made are still paid, and the shortfall is reported as 2 of 3.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("RollTableRewardPreset: Failed to generate all rewards (2/3)")));

    AddContent("Sure",
               "!RollTableDefinition {Records: [{Frequency: 1, Preset: !CurrencyRewardPreset {Currency: "
               "Gems, Amount: 4}}]}");
    EXPECT_EQ(Spell(Bundle("!RollTableRewardPreset {Generator: Sure, Amount: 1}")->GenerateReward(false)), "4 Gems")
        << "one roll is not wrapped";
    // No message is left over, so a full set of rolls reports nothing.
    EXPECT_THAT(TakeErrors(), ElementsAre());
}

// A roll draws from the helpers' global source, and the first record whose running weight reaches the target wins.
TEST_F(RewardsTest, ARollTakesTheFirstRecordWhoseRunningWeightReachesTheDraw) {
    // Each record pays its own position as its amount, counted from 1, so the spelled reward tells
    // which record won: "3 Coins" is the third.
    const auto table = [&](std::vector<int> frequencies) {
        std::string records;
        for (size_t i = 0; i < frequencies.size(); ++i) {
            records += fmt::format("{}{{Frequency: {}, Preset: !CurrencyRewardPreset {{Currency: Coins, Amount: {}}}}}",
                                   i ? ", " : "", frequencies[i], i + 1);
        }
        return LoadText<ARewardGenerator>("!RollTableDefinition {Records: [" + records + "]}");
    };
    // The target is the draw times the sum of the weights. A draw of 0.51 gives 2.04 out of 4,
    // just past the running weight 2 of the second record, so the third one wins. A draw of 0
    // gives the target 0, which the first record reaches at once.
    const std::tuple<std::vector<int>, float, const char*> cases[] = {
        {{1, 1, 2}, 0.5f, "2 Coins"},  // running weights 1, 2, 4 and a target of 2
        {{1, 1, 2}, 0.51f, "3 Coins"},
        {{1, 1, 2}, 0, "1 Coins"},
        {{0, 0, 0}, 0.9f, "1 Coins"},  // no weight at all: the target is 0, which the first record reaches
    };
    for (const auto& [frequencies, draw, expected] : cases) {
        const auto generator = table(frequencies);
        // The source is shared by the whole program, so the fixed one stays in place for a single
        // roll and is taken out straight after. A failed EXPECT_EQ does not end the test, so the
        // line that clears it is still reached.
        RandomHelper::SetGlobalRng(New<FixedDraw>(draw));
        EXPECT_EQ(Spell(generator->GenerateReward()), expected) << "drawn at " << draw;
        RandomHelper::SetGlobalRng(nullptr);
    }
    // A table without records gives an empty reward, not a null one.
    EXPECT_EQ(Spell(LoadText<ARewardGenerator>("!RollTableDefinition {}")->GenerateReward()), "nothing");
}

TEST_F(RewardsTest, GeneratorsNestAndSimplifyOnce) {
    // Four rolls at frequencies 1 and 3 give one 10 Coins and three times 1 Gems, so both checks
    // of the bundle below can name exact results although the table is random.
    AddContent("Table", R"(!RollTableDefinition
UseAdaptiveWeights: true
SkewnessCoefficient: 20
Records:
  - {Frequency: 1, Preset: !CurrencyRewardPreset {Currency: Coins, Amount: 10}}
  - {Frequency: 3, Preset: !CurrencyRewardPreset {Currency: Gems, Amount: 1}})");
    const auto bundle = Bundle(
        "!CurrencyRewardPreset {Currency: Gems, Amount: 5}, !RollTableRewardPreset {Generator: Table, Amount: 4}");

    // Unsimplified, the rolls stay together in a multi reward of their own, inside the one of the
    // bundle.
    EXPECT_EQ(Spell(bundle->GenerateReward(false)), "[5 Gems, [10 Coins, 1 Gems, 1 Gems, 1 Gems]]");
    // Simplifying sums over both levels: 5 Gems and three times 1 make 8. The Gems lead because
    // they appear first in the tree.
    EXPECT_EQ(Spell(bundle->GenerateReward(true)), "[8 Gems, 10 Coins]");
    // Each frequency is divided by the sum, 1 and 3 out of 4.
    EXPECT_THAT(Assets::Load<RollTableDefinition>("Table")->CalculateProbabilities(), ElementsAre(0.25f, 0.75f));
    EXPECT_THAT(Assets::Load<RollTableDefinition>("Table")->CalculateProbabilities({1}), ElementsAre(1, 0.25f, 0.75f))
        << "appended to the list given";
    const auto rolls = Cast<RollTableRewardPreset>(Cast<BundleDefinition>(bundle)->Records().at(1).RewardPreset());
    // The preset points to the shared asset and does not hold a table of its own.
    EXPECT_EQ(rolls->RollTableDefinition(), Assets::Load<RollTableDefinition>("Table"));
    // Asking an empty table for two rewards gives an empty list, with no null entries to fill it
    // up.
    EXPECT_THAT(New<RollTableDefinition>()->GenerateRewards(2), ElementsAre());
}

TEST_F(RewardsTest, ABundleAlwaysPaysAndABatchIsAllOrNothing) {
    // The two readings of an empty bundle differ: unsimplified it is a multi reward without
    // elements, simplified it is an empty reward.
    EXPECT_EQ(Spell(Bundle("")->GenerateReward(false)), "[]");
    EXPECT_EQ(Spell(Bundle("")->GenerateReward(true)), "nothing");
    EXPECT_EQ(Spell(Bundle("!CurrencyRewardPreset {Currency: Coins, Amount: 10}")->GenerateReward(false)), "10 Coins")
        << "one record is not wrapped";

    // Pays once, then fails.
    class OneShot final : public ARewardGenerator {
    public:
        // May use Of although it is a protected member, because a class local to a test body has
        // the access rights of that body.
        Ref<IRewardInstance> TryGenerateReward(bool, const GeneratorContext&) override {
            // The exchange gives back the old value, false on the first call and true from then
            // on, so just the first call pays.
            return std::exchange(_spent, true) ? nullptr : Of(1, "Gems");
        }

    private:
        bool _spent = false;
    };
    // Each check makes a new generator, as one that has paid would fail at once. No rewards asked
    // for means that the generator is not a failure either: the list is simply empty.
    EXPECT_TRUE(New<OneShot>()->TryGenerateRewards(0, true, nullptr).empty());
    EXPECT_EQ(New<OneShot>()->TryGenerateRewards(3, true, nullptr).size(), 1u) << "the rewards made before the failure";
    // This is the strict counterpart of the call above: one failure in the batch drops the reward
    // that was already made.
    EXPECT_TRUE(New<OneShot>()->GenerateRewards(3).empty());
}

TEST_F(RewardsTest, AGeneratorThatContainsItselfIsAMistakeAndDoesNotHang) {
    // The bundle's one record refers back to the bundle by its own name.
    AddContent("Loop", "!BundleDefinition {Records: [!BundleRewardPreset Loop]}");
    const auto outer = Bundle("!BundleRewardPreset Loop");
    // The error is collected before anything is generated, so it stems from loading. It carries
    // the file and line, which lets an author find the record.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Loop.yaml:1: Contains cyclic reference!")));
    // Generating stops with an empty reward instead of following the reference round and round.
    EXPECT_EQ(Spell(outer->GenerateReward()), "nothing");
}

TEST_F(RewardsTest, TheRecordChecksSayWhatIsWrongAndHowBadly) {
    using namespace RewardGeneratorUtils;
    // The Coins record stands first because the check for empty records below takes it by index as
    // an example of a filled one.
    AddContent("Loop",
               "!BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Coins}, !BundleRewardPreset Loop]}");
    const auto loop = Assets::Load<BundleDefinition>("Loop");
    // Drops the error that loading the loop reported, since the checks below are called directly
    // and give their result through the two variables.
    TakeErrors();
    // A record as made by default counts as empty, while one whose preset was set to null counts
    // as a null entry. The checks keep the two apart: the default record passes the check for
    // nulls.
    GeneratorRecord empty;
    GeneratorRecord missing;
    missing.SetRewardPreset(nullptr);

    // Both variables are shared by the checks in this test. Each comparison therefore follows
    // directly on the call that failed and filled them.
    std::string message;
    LogType severity = LogType::Log;
    // Only the records handed over are searched, so the same bundle passes with an empty list and
    // fails with its own.
    EXPECT_TRUE(ValidateCyclicReferences(*loop, {}, message, severity));
    EXPECT_FALSE(ValidateCyclicReferences(*loop, loop->AllRecords(), message, severity));
    EXPECT_EQ(std::pair(message, severity), std::pair(std::string("Contains cyclic reference!"), LogType::Error));

    EXPECT_TRUE(ValidateEmptyRecords({&empty, loop->AllRecords()[0]}, message, severity)) << "one empty record is fine";
    EXPECT_FALSE(ValidateEmptyRecords({&empty, &empty}, message, severity));
    EXPECT_EQ(std::pair(message, severity),
              std::pair(std::string("Should not contain more than one empty record!"), LogType::Warning));

    EXPECT_TRUE(ValidateNullEntries({&empty}, message, severity));
    EXPECT_FALSE(ValidateNullEntries({&empty, &missing}, message, severity));
    EXPECT_EQ(std::pair(message, severity), std::pair(std::string("Contains null entries!"), LogType::Warning));
}

TEST_F(RewardsTest, UtilitiesReshapeATree) {
    // Builds a new tree on each call, because several of the utilities change the tree that they
    // are given.
    const auto tree = [] { return Multi({Of(5, "Coins"), Multi({Of(3, "Gems"), Of(20, "Coins")})}); };
    const Ref<IRewardInstance> reward = tree();
    // 5 and 20 Coins are added up across the levels, and the order follows the first appearance.
    EXPECT_EQ(Spell(FlattenAndSimplifyCurrencies(reward)), "[25 Coins, 3 Gems]");
    // The tree itself must still spell as a fresh one does, so the sums went into new rewards.
    EXPECT_EQ(Spell(reward), Spell(tree()));

    // Works in place and, with false as the last argument, on the top level alone: 5 times 1.5 is
    // 7.5 and becomes 8, while the nested 3 Gems and 20 Coins stay.
    MultiplyCurrencies(reward, 1.5f, false);
    EXPECT_EQ(Spell(reward), "[8 Coins, [3 Gems, 20 Coins]]");
    // Reaches nested rewards too. The last argument chooses between dropping a removed currency
    // from its list and leaving an empty reward in its place, which keeps the positions of the
    // others.
    EXPECT_EQ(Spell(RemoveCurrencyDefinitions(tree(), {Currency("Coins")}, false)), "[[3 Gems]]");
    EXPECT_EQ(Spell(RemoveCurrencyDefinitions(tree(), {Currency("Coins")}, true)), "[nothing, [3 Gems, nothing]]");
    // Two separate objects count as equal here, so the comparer goes by what a reward gives. It
    // also takes nulls.
    EXPECT_TRUE(RewardUtils::RewardComparer::Equals(Of(5, "Coins"), Of(5, "Coins")));
    EXPECT_FALSE(RewardUtils::RewardComparer::Equals(Of(5, "Coins"), Of(5, "Gems")));
    EXPECT_TRUE(RewardUtils::RewardComparer::Equals(nullptr, nullptr));
    // The comparer serves as both hash and equality, and the two have to agree: rewards that are
    // equal must hash alike, or the set would keep both.
    const std::unordered_set<Ref<IRewardInstance>, RewardUtils::RewardComparer, RewardUtils::RewardComparer> distinct{
        Of(5, "Coins"), Of(5, "Coins"), Of(5, "Gems")};
    EXPECT_EQ(distinct.size(), 2) << "a hashed set keeps one of two rewards that give the same";

    Ref<ACurrencyRewardInstance> found;
    EXPECT_TRUE(TryExtractCurrencyRewardInstance(tree(), Currency("Gems"), found));
    EXPECT_EQ(Spell(found), "3 Gems");
    // A failed search resets the result, which still held the 3 Gems of the call before.
    EXPECT_FALSE(TryExtractCurrencyRewardInstance(Of(1, "Coins"), Currency("Gems"), found));
    EXPECT_FALSE(found);
    // A multi reward of a skipped type is neither opened nor taken.
    const Type* const skipped[] = {&TypeOf<MultiRewardInstance>()};
    // The root is itself a multi reward, so skipping that type ends the search at once and even
    // the currencies inside are not reported.
    EXPECT_THAT(RewardUtils::FilteredExtractRewardInstanceType<IRewardInstance>(tree(), skipped), ElementsAre());
    // Finds the 5 and 20 Coins and the 3 Gems, whatever their level.
    EXPECT_EQ(RewardUtils::ExtractRewardInstanceType<ACurrencyRewardInstance>(tree()).size(), 3);
    EXPECT_EQ(Spell(RewardUtils::ToMultiRewardInstance({Of(1, "Coins"), Of(2, "Gems")})), "[1 Coins, 2 Gems]");
}

TEST_F(RewardsTest, DefinitionsOfAKindAreFoundBreadthFirstAndOnlyThosePassedOverDeepenTheSearch) {
    const auto coins = [&](int value) { return New<CurrencyIntRewardDefinition>(Currency("Coins"), value); };
    const auto multi = [](RewardDefinitionList entries) { return New<MultiRewardDefinition>(std::move(entries)); };
    // Walks the whole sequence and keeps just the values, which shows both what was found and in
    // which order.
    const auto values = [](const Ref<IRewardDefinition>& definition, int maxDepth) {
        std::vector<int> found;
        for (const auto& each : RewardUtils::RewardDefinitionType<CurrencyIntRewardDefinition>(definition, maxDepth))
            found.push_back(each->Value());
        return found;
    };
    // The depth counts levels below the definition: 1 reaches the entries of a multi definition, 0
    // does not open it.
    EXPECT_THAT(values(multi({coins(1), coins(2)}), 1), ElementsAre(1, 2));
    EXPECT_THAT(values(multi({coins(1), coins(2)}), 0), ElementsAre());
    EXPECT_THAT(values(coins(7), 1), ElementsAre(7));
    // A definition that is itself of the kind is found even at depth 0, since nothing has to be
    // opened for it.
    EXPECT_THAT(values(coins(7), 0), ElementsAre(7));
    // The found 1 leaves the level's count as it was, so the nested 3 is still within a depth of 1; the 4 is not.
    EXPECT_THAT(values(multi({coins(1), multi({coins(3)}), multi({multi({coins(4)})})}), 1), ElementsAre(1, 3));

    // Each walk starts again at the definition, and looks at it only as it goes.
    const auto grows = multi({coins(1)});
    // Making the sequence searches nothing yet. It is kept in a variable so that the same one can
    // be walked before and after the definition grows.
    const auto sequence = RewardUtils::RewardDefinitionType<CurrencyIntRewardDefinition>(grows, 1);
    EXPECT_EQ(std::ranges::distance(sequence), 1);
    grows->RewardDefinitions.push_back(coins(2));
    EXPECT_EQ(std::ranges::distance(sequence), 2);
}

TEST_F(RewardsTest, CurrencyDefinitionsTogetherGiveWhatEachCreates) {
    AddContent("Constants/Parts", R"(
Sure: !CurrencyIntRewardDefinition {Currency: Coins, Value: 1}
Never: !CurrencyIntRewardDefinition {Currency: Coins, Value: 2, RandomMode: PercentChance, Probability: 0})");
    const auto sure = Define("$Sure");
    // The order of the list is kept, and the failed one still takes up its place.
    EXPECT_EQ(Spell(ToRewardInstance(RewardDefinitionList{Define("$Never"), sure})), "[nothing, 1 Coins]")
        << "a failed chance is an empty reward";
    // The null entry adds no element, yet the result is wrapped because the list had two entries.
    // In the next check a list of one entry gives the bare reward.
    EXPECT_EQ(Spell(ToRewardInstance(RewardDefinitionList{nullptr, sure})), "[1 Coins]");
    EXPECT_EQ(Spell(ToRewardInstance(RewardDefinitionList{sure})), "1 Coins");
    // Even with a multi reward at hand to append to, an empty list gives null.
    EXPECT_FALSE(ToRewardInstanceAppend({}, New<MultiRewardInstance>())) << "no definitions";
}

TEST_F(RewardsTest, AuthorsChooseFromEveryCurrencyAndFromTheGeneratorsOfAPresetsKind) {
    // All content is added before the global data is loaded, and the lists are read after that.
    AddContent("Generators/Translator", "!RewardGeneratorDefinitionsTranslator {}");
    AddContent("Generators/Chest", "!BundleDefinition {UniqueID: chest}");
    AddContent("Generators/Drops", "!RollTableDefinition {UniqueID: drops}");
    AddContent("Generators/Pack", "!BundleDefinition {UniqueID: pack}");
    LoadGlobalData();

    std::vector<std::string> ids;
    for (const auto& generator : ARewardGenerator::AllGenerators()) ids.push_back(generator->UniqueID());
    EXPECT_THAT(ids, ElementsAre("chest", "drops", "pack"));
    ids.clear();
    // Drops is a roll table and so is not offered to a preset that takes bundles.
    for (const auto& bundle : BundleRewardPreset::GetAllDefinitions()) ids.push_back(bundle->UniqueID());
    EXPECT_THAT(ids, ElementsAre("chest", "pack"));
    ids.clear();
    // The currencies come from the fixture, which adds Gems before Dust, so this list is not in
    // the order of adding.
    for (const auto& currency : CurrencyRewardPreset::GetAllCurrencyDefinitions()) ids.push_back(currency->UniqueID());
    EXPECT_THAT(ids, ElementsAre("Coins", "Dust", "Gems"));
}

TEST_F(RewardsTest, ARewardIsSavedWithItsClaimedFlags) {
    LoadGlobalData();
    // The Coins are marked as claimed inside a multi reward that is not, so the flags have to be
    // kept one by one. The text is compared as a whole on the way back, which also fixes the order
    // of the keys. A currency is stored by its id alone.
    const std::string text =
        R"({"$type":"multiRew","clmd":false,"rews":[{"$type":"crcIRew","clmd":true,"UID":"Coins","V":5},)"
        R"({"$type":"crcDRew","clmd":false,"UID":"Dust","V":0.5},{"$type":"EmptyRew","clmd":false}]})";
    // Spelling the result needs the currency definitions, so this also shows that the ids were
    // resolved again.
    const auto reward = JsonDataStorageUtils::Deserialize<Ref<IRewardInstance>>(text);
    EXPECT_EQ(Spell(reward), "[5 Coins, 0.5 Dust, nothing]");
    EXPECT_EQ(JsonDataStorageUtils::Serialize(reward), text);

    const std::string kept = R"({"$type":"ClaimRewCont","GenReward":{"$type":"EmptyRew","clmd":true}})";
    const auto container = JsonDataStorageUtils::Deserialize<Ref<ClaimedRewardContainer>>(kept);
    EXPECT_TRUE(container->GeneratedReward->IsClaimed());
    // Passed on as a plain object, the container is still written under its own type name.
    EXPECT_EQ(JsonDataStorageUtils::Serialize(Ref<Object>(container)), kept);
}

TEST_F(RewardsTest, ADefinitionIsSavedWithItsModesAsNumbers) {
    LoadGlobalData();
    // Holds one default definition as its entry, so the saved text also shows what a definition
    // looks like when nothing was set.
    const auto base = New<MultiRewardDefinition>(RewardDefinitionList{New<MultiRewardDefinition>()});
    base->SetRandomMode(RandomMode::PercentChance);
    base->SetProbability(50);
    base->RandomAmountMode = RandomAmountMode::Linear;
    base->Min = 2;
    base->Max = 3;
    // Takes over the modes, the range and the entries of the base and adds one guarantee, again a
    // default definition.
    const Ref<IRewardDefinition> guaranteed =
        New<MultiRewardDefinitionWithGuarantee>(*base, RewardDefinitionList{New<MultiRewardDefinition>()});
    // Used twice in the expected text, once for the entry and once for the guarantee. The modes
    // are written as numbers, and a probability keeps its decimal even when it is whole.
    const std::string empty = R"({"$type":"MultiRewDef","RM":0,"Prob":1.0,"RndAmMode":0,"Min":1,"Max":1,"Rews":[]})";
    const std::string text = JsonDataStorageUtils::Serialize(guaranteed);
    EXPECT_EQ(text, R"({"$type":"MultiRewDefWithGuarantee","RM":1,"Prob":50.0,"RndAmMode":1,"Min":2,"Max":3,"Rews":[)" +
                        empty + R"(],"Guarantees":[)" + empty + "]}");
    const auto read =
        Cast<MultiRewardDefinitionWithGuarantee>(JsonDataStorageUtils::Deserialize<Ref<IRewardDefinition>>(text));
    // Stops here if the type was not restored, as the lines below would otherwise go through a
    // null.
    ASSERT_TRUE(read);
    EXPECT_EQ(std::tuple(read->RandomMode(), read->Probability(), read->RandomAmountMode, read->Min, read->Max,
                         read->RewardDefinitions.size(), read->GuaranteedRewards.size()),
              std::tuple(RandomMode::PercentChance, 50.0f, RandomAmountMode::Linear, 2, 3, 1u, 1u));
}

TEST_F(RewardsTest, ACurrencyRewardKeepsToItsKindOfNumber) {
    LoadGlobalData();
    const CurrencyIntRewardInstance coins("Coins", 100);
    // Made from an id, the reward finds the definition by itself and comes to the same object that
    // loading gives.
    EXPECT_EQ(coins.Value(), 100);
    EXPECT_EQ(coins.CurrencyDefinition(), Currency("Coins"));
    EXPECT_FALSE(CurrencyIntRewardInstance("Dust", 1).CurrencyDefinition()) << "dust is counted in doubles";
    EXPECT_EQ(CurrencyDoubleRewardInstance("Dust", 0.5).CurrencyDefinition(), Currency("Dust"));

    CurrencyIntRewardInstance gems(Currency("Gems"), 100);
    // The amount is read through the interface below, so the check covers what code sees that
    // knows just the general kind.
    const ICurrencyRewardInstance& asCurrency = gems;
    EXPECT_TRUE(coins.RewardEquals(CurrencyIntRewardInstance(Currency("Coins"), 100)));
    EXPECT_FALSE(coins.RewardEquals(gems)) << "as many gems are not the same reward";
    // Refused because Dust is counted in doubles. The message names both kinds, and the reward
    // keeps its 100 Gems, so neither currency nor amount is half changed.
    gems.SetCurrencyAmount(CurrencyAmount(Currency("Dust"), 2.5));
    EXPECT_THAT(TakeErrors(), ElementsAre("Cannot assign currency amount of type double, required int!"));
    EXPECT_EQ(asCurrency.GetCurrencyAmount(), CurrencyAmount(Currency("Gems"), 100));

    // A count rounds to even, and analytics drops the fraction.
    for (const auto& [value, amount, counted] : {std::tuple(2.5, 2, 2), std::tuple(3.7, 4, 3)}) {
        const CurrencyDoubleRewardInstance dust(Currency("Dust"), value);
        std::vector<AnalyticsRewardData> data;
        dust.PopulateAnalyticsRewardData(data);
        EXPECT_EQ(std::pair(dust.Amount(), data.at(0).Amount), std::pair(amount, counted)) << value;
    }

    const auto wallet = New<Wallet>("Purse");
    // The wallet needs a pocket for a currency before it can take any of it.
    wallet->GetOrCreatePocket(*Currency("Coins"));
    const auto claimed = New<CurrencyIntRewardInstance>(Currency("Coins"), 5);
    // The silent addition raises the real value and returns the update that will bring the display
    // up to date later. The reward carries that update until it is shown.
    claimed->SetUpdateCurrencyDisplayValue(wallet->AddCurrencySilent(claimed->GetCurrencyAmount()));
    claimed->SetClaimed(true);
    // Without an update on the original, the comparison below would hold for two nulls and prove
    // nothing.
    ASSERT_TRUE(claimed->UpdateCurrencyDisplayValue());
    const auto copy = Cast<CurrencyIntRewardInstance>(claimed->GetCopy());
    EXPECT_TRUE(copy->IsClaimed());
    EXPECT_EQ(copy->UpdateCurrencyDisplayValue(), claimed->UpdateCurrencyDisplayValue()) << "one update, shared";
}

/// Wraps a reward, as an offer does.
class Wrapper final : public ARewardInstance, public IRewardInstanceHolder {
public:
    explicit Wrapper(Ref<IRewardInstance> inner) : _inner(std::move(inner)) {}
    Ref<IRewardInstance> RewardInstance() const override { return _inner; }
    // The copy holds the same inner reward, not a copy of it, and starts out unclaimed.
    Ref<IRewardInstance> GetCopy(bool) const override { return New<Wrapper>(_inner); }

private:
    Ref<IRewardInstance> _inner;
};

TEST_F(RewardsTest, AMultiClaimerOpensWhatNoClaimerTakesWholeAndMarksAHolderOnlyWhenItsRewardIsPaid) {
    const auto wallet = New<Wallet>("Purse");
    // Coins are the one currency this wallet has a pocket for, which is what makes the Gems
    // further down impossible to pay.
    CurrencyPocket& coins = wallet->GetOrCreatePocket(*Currency("Coins"));
    // The wallet claimer takes currencies, and the multi claimer around it handles multi rewards,
    // holders and empty rewards. The cast picks the constructor that takes a single claimer.
    const auto claimer = New<MultiRewardClaimer>(Ref<IRewardClaimer>(New<CustomWalletRewardClaimer>(*wallet, false)));
    const auto context = New<ClaimResultContext>();

    const auto nothing = New<EmptyRewardInstance>();
    const Ref<IRewardInstance> onlyNothing = Multi({nothing});
    EXPECT_TRUE(claimer->IsFullyClaimable(*onlyNothing));
    // There is nothing to pay, yet the claim succeeds and marks both the element and the reward
    // around it.
    EXPECT_TRUE(claimer->TryClaim(*onlyNothing, *context));
    EXPECT_TRUE(nothing->IsClaimed() && onlyNothing->IsClaimed());

    // Kept in a variable of its own so that the flag of the inner reward can be checked next to
    // that of its holder.
    const Ref<IRewardInstance> fiveCoins = Of(5, "Coins");
    const auto paid = New<Wrapper>(fiveCoins);
    EXPECT_TRUE(claimer->IsFullyClaimable(*paid));
    EXPECT_TRUE(claimer->TryClaim(*paid, *context));
    EXPECT_TRUE(fiveCoins->IsClaimed() && paid->IsClaimed());
    EXPECT_EQ(coins.Value(), 5);

    const auto unpaid = New<Wrapper>(Of(5, "Gems"));
    EXPECT_FALSE(claimer->IsFullyClaimable(*unpaid)) << "the wallet holds no gems";
    // A claim that fails must leave both flags unset, so that it can be tried again.
    EXPECT_FALSE(claimer->TryClaim(*unpaid, *context));
    EXPECT_FALSE(unpaid->IsClaimed() || unpaid->RewardInstance()->IsClaimed());
    EXPECT_FALSE(claimer->TryClaim(*New<Wrapper>(nullptr), *context)) << "a holder of nothing";
}

TEST_F(RewardsTest, ACustomWalletClaimerMovesOnlyToAnotherWalletThatExists) {
    LoadGlobalData();
    auto& currencies = AddService<BaseCurrencyManager>();
    Wallet& purse = currencies.GetOrCreateCustomWallet("Purse");
    Wallet& chest = currencies.GetOrCreateCustomWallet("Chest");
    // Both wallets get a Coins pocket, so that the claim at the end could be paid into either and
    // the values tell which one was used.
    for (Wallet* wallet : {&purse, &chest}) wallet->GetOrCreatePocket(*Currency("Coins"));
    const auto claimer = New<CustomWalletRewardClaimer>(purse, false);

    // The answer is false when nothing changes, whether the wallet is the same one or does not
    // exist.
    EXPECT_FALSE(claimer->TrySetWallet("Purse")) << "the wallet it has already";
    EXPECT_FALSE(claimer->TrySetWallet("Nowhere"));
    EXPECT_EQ(claimer->TargetWalletID(), "Purse") << "an unknown wallet leaves the old one";
    EXPECT_TRUE(claimer->TrySetWallet("Chest"));
    EXPECT_EQ(claimer->TargetWalletID(), "Chest");

    // The wallet is looked up at the time of the claim: the 5 Coins go to the second wallet and
    // the first stays at 0.
    EXPECT_TRUE(claimer->TryClaim(*Of(5, "Coins")));
    EXPECT_EQ(std::pair(purse.GetOrCreatePocket(*Currency("Coins")).Value(),
                        chest.GetOrCreatePocket(*Currency("Coins")).Value()),
              std::pair(0, 5));
}

TEST_F(RewardsTest, ASilentClaimPaysOnceAndShowsOnceAndLeavesWhatTheWalletCannotHold) {
    const auto wallet = New<Wallet>("Purse");
    CurrencyPocket& coins = wallet->GetOrCreatePocket(*Currency("Coins"));
    // The last argument makes the claims silent: they raise the real value at once and leave the
    // displayed one for later.
    const auto purse = New<CustomWalletRewardClaimer>(*wallet, true);
    const auto claimer = New<MultiRewardClaimer>(Ref<IRewardClaimer>(purse));
    // The Gems stand between the two Coins rewards, so the claim has to go on after an element
    // that it cannot pay.
    const Ref<IRewardInstance> reward = Multi({Of(10, "Coins"), Of(5, "Gems"), Of(20, "Coins")});
    const auto context = New<ClaimResultContext>();

    EXPECT_FALSE(claimer->IsFullyClaimable(*reward));
    // Made before the claim, since it gathers the updates that happen while it is alive.
    const auto collector = purse->GetNewUpdatedCurrencyCollector();
    // False means that something was left over, not that nothing was paid: the 30 Coins are in the
    // wallet, and their display still reads 0.
    EXPECT_FALSE(claimer->TryClaim(*reward, *context));
    EXPECT_EQ(std::pair(coins.Value(), coins.DisplayValue()), std::pair(30, 0));
    EXPECT_EQ(collector->UpdatedCurrencies.size(), 2) << "one update for each silent claim";
    collector->Dispose();

    // With a pocket for the Gems the same reward can be claimed to the end. The second attempt
    // passes over the Coins that are already claimed, so they stay at 30 and do not become 60.
    CurrencyPocket& gems = wallet->GetOrCreatePocket(*Currency("Gems"));
    EXPECT_TRUE(claimer->TryClaim(*reward, *context));
    EXPECT_TRUE(reward->IsClaimed());
    EXPECT_EQ(collector->UpdatedCurrencies.size(), 2) << "and none once it is disposed of";
    // Shows the updates that hang on the rewards themselves. The context holds the same claims,
    // and playing it afterwards must not add the Coins to the display again.
    AnimateClaimedCurrencies(reward, SceneObject::Create("Source"));
    EXPECT_EQ(coins.DisplayValue(), 30);
    context->PerformVisualClaim(Vector3());
    // Playing a context a second time changes nothing and is reported as an error.
    context->PerformVisualClaim(Vector3());
    EXPECT_EQ(std::tuple(coins.Value(), coins.DisplayValue(), gems.DisplayValue()), std::tuple(30, 30, 5));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("already visually claimed")));

    // After this the claimer has no target, so even a currency with a pocket in the old wallet is
    // refused.
    purse->Dispose();
    EXPECT_EQ(purse->TargetWalletID(), "") << "a disposed claimer lets go of its wallet";
    EXPECT_FALSE(claimer->TryClaim(*Of(1, "Coins"), *context));
    EXPECT_EQ(coins.Value(), 30);
}

TEST_F(RewardsTest, CurrenciesAreSummedIntoTheFirstOfTheirKindWithWhatTheyHaveYetToShow) {
    const auto wallet = New<Wallet>("Purse");
    // Starts at 100 so that the new value after a change cannot be mistaken for the change itself.
    wallet->GetOrCreatePocket(*Currency("Coins")).Set(100);
    // Does by hand what a silent claim does: adds the amount, keeps the update on the reward and
    // marks it.
    const auto silently = [&](double amount) {
        const auto reward = Cast<ACurrencyRewardInstance>(Of(amount, "Coins"));
        reward->SetUpdateCurrencyDisplayValue(wallet->AddCurrencySilent(reward->GetCurrencyAmount()));
        reward->SetClaimed(true);
        return reward;
    };
    // Gives the change still to be shown and the value of the pocket after it.
    const auto pending = [](const ACurrencyRewardInstance& reward) {
        const CurrencyChange change = reward.UpdateCurrencyDisplayValue()->GetCurrencyChange();
        return std::pair(change.ChangeDelta, change.CurrentValue);
    };
    const auto ten = silently(10);
    const auto twenty = silently(20);
    // The pocket went from 100 to 110 and then to 130, so the second update stands for 20 on the
    // way to 130.
    ASSERT_EQ(pending(*twenty), std::pair(20.0, 130.0));
    EXPECT_TRUE(TrySumUp(*ten, *twenty));
    EXPECT_EQ(Spell(ten), "30 Coins");
    // The changes add up, 10 and 20, while the value is the later one, 130. Showing the sum once
    // therefore ends where showing both would have.
    EXPECT_EQ(pending(*ten), std::pair(30.0, 130.0));
    // Another currency is refused, and the amount stays as it was.
    EXPECT_FALSE(TrySumUp(*ten, *Cast<ACurrencyRewardInstance>(Of(1, "Gems"))));
    EXPECT_EQ(Spell(ten), "30 Coins");

    // The tree's own rewards carry the totals; a multi reward is marked only when nothing in it is left to claim.
    const Ref<IRewardInstance> first = Of(10, "Coins");
    const auto inner = Multi({Of(5, "Coins"), Of(2, "Gems")});
    const auto chest = New<EmptyRewardInstance>();
    const auto tree = Multi({first, chest, inner});
    // The 5 nested Coins are added to the first reward, which now reads 15, but they also stay in
    // the tree and are marked as claimed so that they do not count twice.
    const CurrencyRewardList totals = ExtractAndSumUpCurrencyInstances(tree, true);
    ASSERT_EQ(totals.size(), 2);
    // The total is the very object from the tree, so whoever claims it marks the tree's own
    // reward.
    EXPECT_EQ(totals[0].Get(), Cast<ACurrencyRewardInstance>(first).Get());
    EXPECT_EQ(Spell(tree), "[15 Coins, nothing, [5 Coins, 2 Gems]]");
    EXPECT_TRUE(first->IsClaimed() && inner->IsClaimed());
    // The empty reward is no currency and stays unclaimed, which keeps the outer multi reward open
    // as well.
    EXPECT_FALSE(chest->IsClaimed() || tree->IsClaimed());

    // Adding leaves sums their currencies into what the target holds and drops amounts of nothing.
    const auto target = New<MultiRewardInstance>(RewardList{Of(1, "Coins")});
    // Opens the holder and the multi reward in it. 1 and 4 Coins make 5, and the 0 Gems leave no
    // entry. Of the two empty rewards given here and below, the result shows one.
    SimplifyAndAdd(*target, New<Wrapper>(Multi({Of(4, "Coins"), Of(0, "Gems"), New<EmptyRewardInstance>()})));
    SimplifyAndAdd(*target, New<EmptyRewardInstance>());
    // Finds no Gems to add to, so a new entry goes to the end.
    AddOrSumUpCurrencyReward(*target, CurrencyAmount(Currency("Gems"), 3));
    EXPECT_EQ(Spell(target), "[5 Coins, nothing, 3 Gems]");

    // A holder of a multi reward of one multi reward flattens to the leaf itself.
    const Ref<IRewardInstance> leaf = Of(10, "Coins");
    // Compares the objects, since a copy of the leaf would spell the same.
    EXPECT_EQ(RewardUtils::FlattenRewardInstance(New<Wrapper>(Multi({Multi({leaf})}))).Get(), leaf.Get());
    EXPECT_EQ(Spell(RewardUtils::FlattenRewardInstance(Multi({}))), "nothing");
}

TEST_F(RewardsTest, ClaimMetaDataCopiesKeepWhatTheyWereMadeWith) {
    int opened = 0;
    // Counts its calls, so that the copies can be shown to carry a working callback and not merely
    // one that is set.
    const Action<> callback(Self(), [&opened] { ++opened; });
    const auto extra = New<RewardShelf>();
    const OpenWindowClaimMetaData window(ClaimWindowBehavior::ShowBoth, {}, callback, true, nullptr, extra);
    // The copy comes back as the general kind of data and is cast to prove that its class was
    // kept.
    const auto windowCopy = Cast<OpenWindowClaimMetaData>(window.GetCopy());
    ASSERT_TRUE(windowCopy);
    EXPECT_EQ(windowCopy->ClaimWindowBehavior(), ClaimWindowBehavior::ShowBoth);
    EXPECT_TRUE(windowCopy->AllowToTripleRewards());
    EXPECT_EQ(windowCopy->ClaimWindowExtraData(), extra);
    EXPECT_FALSE(windowCopy->ClaimWindowOverride()) << "no window given, so the override is off";
    windowCopy->CallbackOnClaimWindowOpened()();

    const FlyInClaimMetaData flyIn(Vector2(3, 4), callback);
    const auto flyInCopy = Cast<FlyInClaimMetaData>(flyIn.GetCopy());
    ASSERT_TRUE(flyInCopy);
    // The two coordinates become a point with a depth of 0.
    EXPECT_EQ(flyInCopy->SourcePosition._SourceScreenPosition, Vector3(3, 4, 0));
    flyInCopy->CallbackOnClaimWindowOpened()();
    // One call from each copy.
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(OpenWindowClaimMetaData().CallbackOnClaimWindowOpened()) << "none by default";
}

/// A part of one kind that absorbs every later part of its kind and counts what it plays.
class TallyPart final : public AClaimResultContextPart {
public:
    TallyPart(char kind, int amount, std::string* played) : Kind(kind), Amount(amount), _played(played) {}
    // Answering true means that the other part has been taken in and need not be kept. A part of
    // another class or another kind is left alone, and the sum goes into this one.
    bool TryMerge(const AClaimResultContextPart& other) override {
        const auto* tally = Cast<TallyPart>(&other);
        if (!tally || tally->Kind != Kind) return false;
        Amount += tally->Amount;
        return true;
    }
    // Both ways of starting, from an object or from a point, play the same thing, as the source
    // does not matter here.
    void PerformVisualClaim(const SceneObject&) override { Play(); }
    void PerformVisualClaim(Vector3) override { Play(); }

    char Kind;
    int Amount;

private:
    // Appends for example "c5", so the text shows the order of the parts, their merged amounts and
    // whether one was played twice.
    void Play() const { *_played += fmt::format("{}{}", Kind, Amount); }
    // Belongs to the test, which must keep the string alive for as long as a part may still play.
    std::string* _played;
};

// Merges with nothing and shows nothing, so it can stand between the tallies to prove that merging
// looks past it.
class OtherPart final : public AClaimResultContextPart {
public:
    bool TryMerge(const AClaimResultContextPart&) override { return false; }
    void PerformVisualClaim(const SceneObject&) override {}
    void PerformVisualClaim(Vector3) override {}
};

TEST_F(RewardsTest, AContextMergesItsPartsPlaysThemOnceAndRefusesToTakeInOneThatWasPlayed) {
    std::string played;
    const auto context = New<ClaimResultContext>();
    // The 3 of kind c joins the 2 from before although another part was added in between.
    context->AddContextPart(New<TallyPart>('c', 2, &played));
    context->AddContextPart(New<OtherPart>());
    context->AddContextPart(New<TallyPart>('c', 3, &played));
    context->AddContextPart(New<TallyPart>('g', 1, &played));
    const auto other = New<ClaimResultContext>();
    other->AddContextPart(New<TallyPart>('g', 4, &played));
    other->AddContextPart(New<TallyPart>('d', 7, &played));
    // From the other context, g finds its kind and becomes 5, while d has no match and is added as
    // a new part.
    context->Merge(*other);
    context->PerformVisualClaim(Vector3());
    EXPECT_EQ(played, "c5g5d7") << "merged into the first of their kind, a new kind at the end";
    EXPECT_FALSE(other->AlreadyVisuallyClaimed()) << "the merged context is left as it was";

    // Plays the other context so that it counts as shown. This also writes into the shared text,
    // which is why that is cleared further down.
    other->PerformVisualClaim(Vector3());
    const auto late = New<ClaimResultContext>();
    late->Merge(*other);
    // Nothing was taken over from the played context.
    EXPECT_FALSE(late->TryGetContextPart<TallyPart>());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Attempt to merge already visualised contexts!")));

    // Extracting moves every part of the class, merged among themselves, into an unplayed context.
    const auto mixed = New<ClaimResultContext>();
    mixed->AddContextPart(New<OtherPart>());
    mixed->AddContextPart(New<TallyPart>('x', 1, &played));
    mixed->AddContextPart(New<OtherPart>());
    // Differs in kind from the x before it, so the two remain separate parts and are later played
    // in their old order.
    mixed->AddContextPart(New<TallyPart>('y', 2, &played));
    const auto tallies = mixed->ExtractContextParts<TallyPart>();
    // Only the tallies have left the mixed context, and the other parts are still in it.
    EXPECT_FALSE(mixed->TryGetContextPart<TallyPart>());
    EXPECT_TRUE(mixed->TryGetContextPart<OtherPart>());
    ASSERT_TRUE(tallies->TryGetContextPart<TallyPart>());
    EXPECT_EQ(tallies->TryGetContextPart<TallyPart>()->Kind, 'x');
    played.clear();
    tallies->PerformVisualClaim(Vector3());
    EXPECT_EQ(played, "x1y2");
}

// A claim shown from an element of the interface starts where its canvas's camera sees it; without that camera, or
// outside a canvas, there is no point to start from.
TEST_F(RewardsTest, AnInterfaceSourceIsAPointOnScreenOnlyWhenItsCanvasHasACamera) {
    Camera& ui = *Spawn("{position: [5, -2, -10], components: [!Camera {Orthographic: true}]}").GetComponent<Camera>();
    Canvas& canvas = *Spawn("{components: [!Canvas {}]}").GetComponent<Canvas>();
    // Made a child of the canvas's object, which is how the canvas of the button can be found.
    SceneObject& button = Spawn("{position: [3, 4, 0]}", &canvas.Owner());
    // Asked while the canvas has no camera yet. The same call after the camera is set gives a
    // point.
    EXPECT_FALSE(VisualSourcePosition::FromTransformScreenPosition(button).IsValid());

    canvas.SetWorldCamera(&ui);
    const VisualSourcePosition source = VisualSourcePosition::FromTransformScreenPosition(button);
    ASSERT_TRUE(source._SourceScreenPosition);
    // The expected point is worked out by the camera itself, so no screen size is assumed.
    EXPECT_EQ(*source._SourceScreenPosition, ui.WorldToScreenPoint(button.Position()));
    // The source is a fixed point and does not refer to the button any more.
    EXPECT_FALSE(source._SourceTransform);

    // There is a camera in the scene by now, but without a canvas it is not used.
    const SceneObject& world = Spawn("{position: [3, 4, 0]}");
    EXPECT_FALSE(VisualSourcePosition::FromTransformScreenPosition(world).IsValid());
}

TEST_F(RewardsTest, ClaimMetaDataIsSavedUnderItsShortKeysAndAFlyInKeepsNoPosition) {
    LoadGlobalData();
    const Ref<Object> window = New<OpenWindowClaimMetaData>(
        ClaimWindowBehavior::ShowSimpleClaimSummary, VisualPresetDefinedBundle(), nullptr, true, nullptr, nullptr);
    const std::string text = JsonDataStorageUtils::Serialize(window);
    // Compares both ends of the text and leaves the presets in between open. The behavior is saved
    // as its number, here 3.
    EXPECT_THAT(text, testing::StartsWith(R"({"$type":"OpenWindowClaimMetaData","CWBeh":3,"VisPres":)"));
    EXPECT_THAT(text, testing::EndsWith(R"("ExtraAdRew":true})"));
    const auto read = Cast<OpenWindowClaimMetaData>(JsonDataStorageUtils::Deserialize<Ref<Object>>(text));
    ASSERT_TRUE(read);
    EXPECT_EQ(std::pair(read->ClaimWindowBehavior(), read->AllowToTripleRewards()),
              std::pair(ClaimWindowBehavior::ShowSimpleClaimSummary, true));

    const Ref<Object> flyIn = New<FlyInClaimMetaData>(Vector2(3, 4));
    // Neither the position nor a class of its own is saved, just the name of the general kind.
    EXPECT_EQ(JsonDataStorageUtils::Serialize(flyIn), R"({"$type":"ClaimMetaData"})");
}

TEST_F(RewardsTest, AnalyticsNameEveryCurrencyButCountOnlyWholeOnesAndLeaveHoldersShut) {
    // Holds the same currency at two levels, a fraction, and a holder with an amount large enough
    // to be noticed if it were opened.
    const Ref<IRewardInstance> reward = Multi(
        {Of(100, "Coins"), Multi({Of(20, "Coins"), Of(3, "Gems")}), Of(2.75, "Dust"), New<Wrapper>(Of(1000, "Gems"))});
    // The names come from the analytics ids of the definitions, so the test does not assume that
    // they equal the asset names.
    const std::string coins = Currency("Coins")->GetAnalyticsID().ToString();
    const std::string gems = Currency("Gems")->GetAnalyticsID().ToString();
    const std::string dust = Currency("Dust")->GetAnalyticsID().ToString();
    // 100 and 20 Coins make 120, and 2.75 Dust is written as 2.
    EXPECT_EQ(RewardsAnalytics::GetRewardString(reward), fmt::format("\"{}:120,{}:3,{}:2\"", coins, gems, dust))
        << "the text sums by first appearance, truncates what is not whole and says nothing of this holder";
    EXPECT_EQ(RewardsAnalytics::GetRewardString(nullptr), "");

    AnalyticsEvent event;
    CurrencyRewardsAnalytics::ParamsCurrenciesGainedFromReward(event, reward);
    // The same reward gives two parameters here: the Dust is in the text above but not among the
    // gained currencies.
    const AnalyticsParameters expected{{coins + "_gained", 120}, {gems + "_gained", 3}};
    EXPECT_EQ(event.Parameters, expected) << "the wrapped gems and the dust are not counted";
}

TEST_F(RewardsTest, DividersSplitATotalWithoutExceedingIt) {
    // A 0 among the shares is a reward with an amount of 0, which differs from a bucket without a
    // reward.
    const struct {
        const char* Settings;
        int Amount, Count;
        std::vector<int> Shares;  ///< -1: an empty bucket.
    } cases[] = {
        {"Steepness: 3", 100, 4, {12, 21, 29, 38}},
        {"Steepness: 0", 5, 4, {2, 2, 1, 0}},
        {"Steepness: 0", 7, 6, {2, 2, 1, 1, 1, 0}},
        {"ShortageDistribution: FillFromRight", 2, 4, {-1, -1, 1, 1}},
        {"ShortageDistribution: Equidistant", 2, 4, {1, -1, -1, 1}},
        {"FilterMode: Whitelist", 9, 3, {}},
        {"FilterMode: Blacklist", 9, 3, {3, 3, 3}},
        {"AbundanceDistribution: LinearWithRandom, RandomPortion: 0, Steepness: 3", 100, 4, {12, 21, 29, 38}},
        {"ShortageDistribution: FillFromLeft", 2, 5, {1, 1, -1, -1, -1}},
        {"ShortageDistribution: Equidistant", 1, 5, {-1, -1, -1, -1, 1}},
        {"ShortageDistribution: Random, AbundanceDistribution: Random", 3, 3, {1, 1, 1}},
    };
    for (const auto& [settings, amount, count, expected] : cases) {
        RewardList buckets;
        // The total is handed over in two parts, 1 and the rest, so the divider has to add them up
        // before it splits. A share list that sums to the amount shows that neither part was lost.
        LoadText<IntCurrencyDivider>(fmt::format("!IntCurrencyDivider {{SingleIntCurrencyDivider: {{{}}}}}", settings))
            ->DivideToInstances(Multi({Of(1, "Coins"), Of(amount - 1, "Coins")}), count, buckets);
        std::vector<int> shares;
        for (const auto& bucket : buckets) shares.push_back(bucket ? Cast<IHasAmount>(bucket)->Amount() : -1);
        EXPECT_EQ(shares, expected) << settings;
    }

    // The parts of the total are marked as claimed, and so is the multi reward that held them.
    const Ref<IRewardInstance> coins = Multi({Of(10, "Coins"), Of(20, "Coins"), Of(0.5, "Dust")});
    RewardList buckets;
    LoadText<IntCurrencyDivider>("!IntCurrencyDivider {SingleIntCurrencyDivider: {}}")
        ->DivideToInstances(coins, 2, buckets);
    // 10 and 20 Coins make 30, split evenly into two buckets.
    EXPECT_EQ(Spell(New<MultiRewardInstance>(buckets)), "[15 Coins, 15 Coins]") << "the double currency is left out";
    EXPECT_TRUE(coins->IsClaimed());

    // Each divider of a list divides the reward as it was given, although the first sums it up in place.
    AddContent("Split", "!IntCurrencyDivider {SingleIntCurrencyDivider: {}}");
    RewardList one;
    LoadText<RewardDivider>("!RewardDivider {SingleTypeDividers: [Split, Split]}")
        ->DivideToInstances(Multi({Of(10, "Coins"), Of(20, "Coins")}), 1, one);
    // Each of the two dividers contributes the full 30 Coins, and within the one bucket they are
    // summed into a single reward.
    EXPECT_EQ(Spell(New<MultiRewardInstance>(one)), "[60 Coins]");
}

TEST_F(RewardsTest, AClaimForShowLeavesTheRealValueAlone) {
    const auto wallet = New<Wallet>("Purse");
    CurrencyPocket& coins = wallet->GetOrCreatePocket(*Currency("Coins"));
    const auto context = New<ClaimResultContext>();
    const Ref<IRewardInstance> reward = Of(10, "Coins");
    // This claimer raises the displayed value by 10 and leaves the real one at 0.
    const auto claimer = New<FakeWalletRewardClaimer>(*wallet, false);
    EXPECT_TRUE(claimer->TryClaim(*reward, *context));
    // The first claim marked the reward, so the second is refused and the display does not go on
    // to 20.
    EXPECT_FALSE(claimer->TryClaim(*reward, *context));
    EXPECT_EQ(std::pair(coins.Value(), coins.DisplayValue()), std::pair(0, 10));
}

TEST_F(RewardsTest, RandomDefinitionsKeepToTheirRangeAndWeights) {
    // Equal bounds take the chance out of each case: 1.5 times the factor 3 is 4.5, and an amount
    // between 4 and 4 is 4. Coins with a weight of 0 cannot be picked, so the 4 are Gems.
    const std::pair<const char*, const char*> cases[] = {
        {"!CurrencyDoubleRewardDefinition {Currency: Dust, Value: 2.5}", "2.5 Dust"},
        {"!RandomCurrencyDoubleRewardDefinition {Currency: Dust, Min: 1.5, Max: 1.5, Factor: 3}", "4.5 Dust"},
        {"!RandomMultiCurrencyRewardDefinition {RandomAmountMode: Linear, Min: 4, Max: 4, CurrencyDefinitions: "
         "[{CurrencyDefinition: Coins, Weight: 0}, {CurrencyDefinition: Gems}]}",
         "4 Gems"},
    };
    for (const auto& [yaml, expected] : cases)
        EXPECT_EQ(Spell(RewardUtils::ToRewardInstance(RewardDefinitionList{Define(yaml)})), expected) << yaml;
}

TEST_F(RewardsTest, CurrencyDefinitionsMadeInCodeScaleTheirRangeAndDrawFromZeroUp) {
    LoadGlobalData();
    const auto gems = Cast<ACurrencyDefinition<int>>(Currency("Gems"));
    // A single value serves as both ends of the range, with a factor of 1.
    const RandomCurrencyIntRewardDefinition ranged(gems, 7);
    const auto scaled = New<RandomCurrencyIntRewardDefinition>(gems, 2, 4, RandomMode::WithoutRandom, 1.0f);
    // The getters apply the factor, so the range of 2 to 4 reads as 6 to 12. The stored bounds
    // stay as they are.
    scaled->Factor = 3;
    EXPECT_EQ(std::tuple(ranged.GetMin(), ranged.GetMax(), ranged.GetFactor()), std::tuple(7, 7, 1));
    EXPECT_EQ(std::pair(scaled->GetMin(), scaled->GetMax()), std::pair(6, 12));
    // Comes from the lower bound as stored, 2 and not 6.
    EXPECT_EQ(scaled->CompareCurrencyAmount(), CurrencyAmount(Currency("Gems"), 2)) << "unscaled";
    EXPECT_EQ(CurrencyIntRewardDefinition(CurrencyAmount(Currency("Coins"), 5)).Value(), 5);

    using Weighted = RandomMultiCurrencyRewardDefinition::WeightedDefinitions;
    const std::vector<Weighted> coins{{Currency("Coins"), 1}};
    const auto none = New<RandomMultiCurrencyRewardDefinition>(coins, 0, 0, RandomMode::WithoutRandom, 1.0f);
    // The linear mode makes the amount come from the range. With 0 to 0 the result is a real
    // reward of 0 Coins, which a caller has to tell apart from no reward.
    none->RandomAmountMode = RandomAmountMode::Linear;
    EXPECT_EQ(Spell(none->TryCreateReward()), "0 Coins");
    const auto owing = New<RandomMultiCurrencyRewardDefinition>(coins, -2);
    owing->RandomAmountMode = RandomAmountMode::Linear;
    EXPECT_FALSE(owing->TryCreateReward()) << "a negative amount gives nothing at all";
    // The weight is written under two keys with the same value, and the currency by its id.
    EXPECT_THAT(JsonDataStorageUtils::Serialize(Ref<IRewardDefinition>(owing)),
                HasSubstr(R"("CrcDef":[{"C":"Coins","W":1.0,"Weight":1.0}])"));
}

TEST_F(RewardsTest, FiltersCombine) {
    // The first filter lets Coins and Gems through. The second names no type and refuses the
    // currency it lists, so Gems are the one on which the two disagree.
    const std::string lists =
        "[!CurrencyRewardFilter {FilterType: Whitelist, CurrencyDefinitions: [Coins, Gems]}, "
        "!CurrencyRewardFilter {CurrencyDefinitions: [Gems]}]";
    // Without inner filters, Or refuses everything and the default operation lets everything
    // through. Combined by default, Coins alone pass both filters. With Or, Dust comes in through
    // the second filter, while the empty reward passes neither because it has no currency. The
    // last case reaches its filter through another asset.
    const std::pair<std::string, std::string> cases[] = {
        {"DefaultValue: false", "[]"},
        {"Filter: !MultiRewardFilter {Operation: Or}", "[]"},
        {"Filter: !MultiRewardFilter {}", "[1 Coins, 1 Gems, 1 Dust, nothing]"},
        {"Filter: !MultiRewardFilter {Filters: " + lists + "}", "[1 Coins]"},
        {"Filter: !MultiRewardFilter {Operation: Or, Filters: " + lists + "}", "[1 Coins, 1 Gems, 1 Dust]"},
        {"filter: !RewardFilterDefinitionHolder {definition: Gemless}", "[1 Coins, 1 Dust]"},
    };
    AddContent("Gemless", "!RewardFilterDefinition {filter: !CurrencyRewardFilter {currencyDefinitions: [Gems]}}");
    for (const auto& [fields, expected] : cases) {
        const auto filter = LoadText<RewardFilterDefinition>("!RewardFilterDefinition {" + fields + "}");
        RewardList rewards{Of(1, "Coins"), Of(1, "Gems"), Of(1, "Dust"), New<EmptyRewardInstance>()};
        // Keeps what the filter accepts, in the old order, so the spelled list reads as the set of
        // accepted rewards.
        std::erase_if(rewards, [&](const auto& reward) { return !filter->Evaluate(*reward); });
        EXPECT_EQ(Spell(Multi(rewards)), expected) << fields;
    }
}

}  // namespace
}  // namespace Korrin
