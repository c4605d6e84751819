/*
 * Checks how modifiers and attributes choose their receivers, compute their numbers and show them.
 * Constraints, level fields and templates are loaded from YAML text and then asked directly,
 * against the player, its tower and a spawned enemy where a receiver is needed. The arithmetic
 * tests cover amounts that carry fractions over, values that grow by level and damage scaled by
 * type. The display tests register small scene objects as text, instantiate them, set a modifier
 * and read the text of the named children.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/FieldTest.h"
#include "Entities/Modifiers/LevelableAttributeField.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Modifiers/ModifierDisplays.h"
#include "Entities/Modifiers/ModifierKinds.h"
#include "Entities/Modifiers/PlayerVariables.h"
#include "Korrin/Modifiers/AModifierApplyConstraint.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using StatTest = FieldTest;

// Each receiver has a letter, and a constraint's result is the string of letters it accepts. The
// letters are gathered in the order of the receivers array, so an expected string must keep that
// order: "BT", not "TB". The cases rely on the player's starting tower being Offensive, in the
// Hero category and not of the Venom damage type.
TEST_F(StatTest, ConstraintsPickTheirReceivers) {
    const auto enemy = Spawn("Spitter");
    auto* tower = Player().GetComponentInChildren<AAttachmentController<>>();
    // Stops the test here, since the tower is dereferenced on the next line and in the loop.
    ASSERT_NE(tower, nullptr);
    const ARedadDefinition<>& kind = tower->ParentRedad()->Definition();
    // W is the attachment that the enemy carries. It has the same component type as the player's
    // tower, which shows that the tower constraints below do not accept an attachment for its type
    // alone.
    const std::pair<char, IModifierReceiver*> receivers[] = {
        {'B', &Player()},
        {'T', tower},
        {'E', enemy.Get()},
        {'W', enemy->GetComponentInChildren<AAttachmentController<>>()}};
    const std::pair<std::string, std::string> cases[] = {
        {"!EnemyModifierApplyConstraint {}", "EW"},
        {"!PlayerModifierApplyConstraint {}", "BT"},
        {"!PlayerRedadTypeModifierConstraint {RedadType: Offensive}", "T"},
        {"!PlayerRedadTypeModifierConstraint {RedadType: Defensive}", ""},
        {"!SpecificPlayerRedadModifierConstraint {RedadDefinition: " + kind.Key() + "}", "T"},
        {"!RedadDefinitionModifierConstraint {RedadDefinition: " + kind.Key() + "}", "T"},
        {"!TowersByDamageTypeModifierConstraint {DamageType: " + kind.DamageType()->Key() + "}", "T"},
        {"!TowersByDamageTypeModifierConstraint {DamageType: DamageTypes/Venom}", ""},
        {"!RedadCategoryModifierConstraint {Categories: [TowerCategories/Hero]}", "T"},
        {"!RedadCategoryModifierConstraint {Categories: [TowerCategories/Support]}", ""},
    };
    for (const auto& [yaml, expected] : cases) {
        const auto constraint = Load<AModifierApplyConstraint>(yaml);
        std::string accepted;
        for (const auto& [letter, receiver] : receivers) {
            if (constraint->CanApplyTo(*receiver)) accepted += letter;
        }
        EXPECT_EQ(accepted, expected) << yaml;
    }

    // One that names no tower says so, and accepts nothing.
    const auto unnamed = Load<AModifierApplyConstraint>("!SpecificPlayerRedadModifierConstraint {}");
    // The one refused call must log exactly one error; ElementsAre fails on a second.
    EXPECT_FALSE(unnamed->CanApplyTo(*tower));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("SpecificPlayerRedadModifierConstraint: RedadDefinition is null")));

    // The two constraints share their id, so templates of one kind under either have the same id.
    for (const std::string& constraint :
         {std::string("!PlayerRedadTypeModifierConstraint {}"),
          "!SpecificPlayerRedadModifierConstraint {RedadDefinition: " + kind.Key() + "}"}) {
        // The id joins the modifier's name and the constraint's id with an underscore. The tower
        // that the second constraint names is not part of it.
        EXPECT_EQ(Load<IModifierTemplate>(
                      "!FloatSimpleModifierTemplate {Modifier: DamageModifier, Constraint: " + constraint + "}")
                      ->ID(),
                  "DamageModifier_RedadType");
    }
}

// Constraints compare by class and by what they name, and equal ones hash alike.
TEST_F(StatTest, ConstraintsCompareAndHashByWhatTheyName) {
    const std::string tower =
        "RedadDefinition: " +
        Player().GetComponentInChildren<AAttachmentController<>>()->ParentRedad()->Definition().Key();
    const std::pair<std::string, std::string> same[] = {
        {"!EnemyModifierApplyConstraint {}", "!EnemyModifierApplyConstraint {}"},
        {"!PlayerRedadTypeModifierConstraint {RedadType: Defensive}",
         "!PlayerRedadTypeModifierConstraint {RedadType: Defensive}"},
        {"!SpecificPlayerRedadModifierConstraint {" + tower + "}",
         "!SpecificPlayerRedadModifierConstraint {" + tower + "}"},
        {"!RedadDefinitionModifierConstraint {" + tower + "}", "!RedadDefinitionModifierConstraint {" + tower + "}"},
        {"!TowersByDamageTypeModifierConstraint {DamageType: DamageTypes/Venom}",
         "!TowersByDamageTypeModifierConstraint {DamageType: DamageTypes/Venom}"},
    };
    // The two sides are loaded separately, so equality cannot come from their being one object.
    for (const auto& [a, b] : same) {
        const auto first = Load<AModifierApplyConstraint>(a);
        const auto second = Load<AModifierApplyConstraint>(b);
        EXPECT_TRUE(first->Equals(*second)) << a;
        EXPECT_EQ(first->GetHashCode(), second->GetHashCode()) << a;
    }
    // The pairs differ by class, by the value named, or by class with the same tower named. The
    // last pair is text for text the same: two category constraints loaded apart count as unequal
    // even with the same list.
    const std::pair<std::string, std::string> different[] = {
        {"!EnemyModifierApplyConstraint {}", "!PlayerModifierApplyConstraint {}"},
        {"!PlayerRedadTypeModifierConstraint {RedadType: Defensive}",
         "!PlayerRedadTypeModifierConstraint {RedadType: Offensive}"},
        {"!SpecificPlayerRedadModifierConstraint {" + tower + "}",
         "!RedadDefinitionModifierConstraint {" + tower + "}"},
        {"!RedadCategoryModifierConstraint {Categories: [TowerCategories/Hero]}",
         "!RedadCategoryModifierConstraint {Categories: [TowerCategories/Hero]}"},
    };
    for (const auto& [a, b] : different) {
        EXPECT_FALSE(Load<AModifierApplyConstraint>(a)->Equals(*Load<AModifierApplyConstraint>(b))) << a << " / " << b;
    }
    // A constraint that names no tower hashes to 0 instead of failing on the null definition.
    EXPECT_EQ(Load<AModifierApplyConstraint>("!SpecificPlayerRedadModifierConstraint {}")->GetHashCode(), 0u);
    // The hash is that of the type's number as an int, which is 1 for Defensive.
    EXPECT_EQ(
        Load<AModifierApplyConstraint>("!PlayerRedadTypeModifierConstraint {RedadType: Defensive}")->GetHashCode(),
        std::hash<int>()(1));

    // A predicate compares as a delegate: the same function on the same receiver.
    const auto always = [](RedadInstance&) { return true; };
    // The plus turns the lambda, which captures nothing, into a plain function pointer. Both
    // delegates then hold the same address, which is what makes them equal.
    const DynamicRedadModifierConstraint first{DynamicRedadModifierConstraint::Predicate{+always}};
    const DynamicRedadModifierConstraint copy{DynamicRedadModifierConstraint::Predicate{+always}};
    const DynamicRedadModifierConstraint none{nullptr};
    EXPECT_TRUE(first.Equals(copy));
    EXPECT_EQ(first.GetHashCode(), copy.GetHashCode());
    // A missing predicate is a valid state: it differs from a set one, hashes to 0 and refuses a
    // tower instead of being called.
    EXPECT_FALSE(first.Equals(none));
    EXPECT_EQ(none.GetHashCode(), 0u);
    EXPECT_TRUE(first.CanApplyTo(*Player().GetComponentInChildren<AAttachmentController<>>()));
    EXPECT_FALSE(none.CanApplyTo(*Player().GetComponentInChildren<AAttachmentController<>>()))
        << "no predicate, no tower";
}

// Each call multiplies one coin by 1.5, pays the whole part and keeps the rest for the next call.
// The first gives 1.5, pays 1 and keeps 0.5; the second gives 1.5 + 0.5, pays 2 and keeps nothing;
// the third is like the first. The result depends on the calls before it, so the order of the
// expected numbers matters.
TEST_F(StatTest, FractionsOfCoinsAreCarriedOver) {
    PlayerVariables& variables = Level().GetPlayerVariables();
    variables.RunCoinGain().SetBaseValue(1.5f);
    for (const int paid : {1, 2, 1}) EXPECT_EQ(variables.MultiplyRunCoins({nullptr, 1}).Value(), paid);
}

TEST_F(StatTest, ALevelableFieldAddsUpItsSegments) {
    // The first entry names no level and so starts at 1. Its increment of 5 counts for levels 1 to
    // 3, giving 15, and the entry at level 4 adds 2 for each level from there: 17 at level 4 and
    // 15 + 3 * 2 = 21 at level 6. Level 0 is worth 0.
    const auto field = Load<IntLevelableAttributeField>(
        "!IntLevelableAttributeField {Definition: Attributes/CoinGain, LevelData: [{Increment: 5}, {Level: 4, "
        "Increment: 2}]}");
    for (const auto& [level, value] : {std::pair{0, 0}, {1, 5}, {3, 15}, {4, 17}, {6, 21}}) {
        EXPECT_EQ(field->GetTypedValue(level), value);
    }
    EXPECT_EQ(field->GetFormatedIncrementValue(4), "2");

    // Built in code: an entry made without a level starts at level 1, and entries order by level.
    using Entry = IntLevelableAttributeField::LevelData;
    EXPECT_EQ(Entry().Level(), 1);
    // The level alone decides here: the first entry has the larger increment and still comes
    // first.
    EXPECT_LT(Entry(2, 9), Entry(3));
    // Two entries share level 4. The total stays at the 15 reached at level 3, for level 4 and
    // beyond, yet the increment asked for level 4 is that of the later entry, 7. Total and step
    // therefore do not agree for such data.
    const IntLevelableAttributeField built(field->Definition(), {Entry(1, 5), Entry(4, 2), Entry(4, 7)});
    for (const auto& [level, value] : {std::pair{3, 15}, {4, 15}, {6, 15}}) {
        EXPECT_EQ(built.GetTypedValue(level), value) << "a repeated level ends the walk, at " << level;
    }
    EXPECT_EQ(built.GetLevelIncrementValue(4), 7);
}

// Plain TEST, because the record needs no level or loaded content. On damage of 20, Flat adds the
// number (20 - 5), AdditivePercentage adds that many hundredths (20 * 1.5), AdditiveFraction adds
// the fraction itself (also 20 * 1.5), and Multiplier replaces the factor, so 0 cancels the
// damage.
TEST(UnitAffinityRecord, ScalesDamageByItsType) {
    using enum ValueScalingType;
    EXPECT_EQ((UnitAffinityRecord{nullptr, Flat, -5}.Scale(20)), 15);
    EXPECT_EQ((UnitAffinityRecord{nullptr, AdditivePercentage, 50}.Scale(20)), 30);
    EXPECT_EQ((UnitAffinityRecord{nullptr, Multiplier, 0}.Scale(20)), 0);
    EXPECT_EQ((UnitAffinityRecord{nullptr, AdditiveFraction, 0.5f}.Scale(20)), 30);
}

// A single entry of 15 counts from level 1, so level 3 shows 3 * 15 = 45 as the total and 15 as
// the step. Both texts carry a plus sign and a percent sign.
TEST_F(StatTest, ADisplayShowsALevelsValueAndItsStep) {
    // The "#Total" and "#Step" references find the children by name, so the names in the two lines
    // of text must match.
    Assets::AddText("Test/Row", R"(
components: [!LevelableModifierValueDisplay {TotalValue: "#Total", IncrementValue: "#Step"}]
children: [{name: Total, components: [!Text {}]}, {name: Step, components: [!Text {}]}])");
    SceneObject& row = Instantiate(*Assets::Load<SceneObject>("Test/Row"));
    const auto modifier = Load<ILevelableModifierTemplate>(
        "!FloatLevelableModifierTemplate {use: Skills/Parts/_Percent, Modifier: DamageModifier, LevelData: [15]}");
    row.GetComponent<LevelableModifierValueDisplay>()->SetValue(*modifier, 3);
    EXPECT_EQ(row.Find("Total")->GetComponent<Text>()->GetText(), "+45%");
    EXPECT_EQ(row.Find("Step")->GetComponent<Text>()->GetText(), "+15%");
}

// With a formatter a modifier's number goes through it, as a float or an int by its kind; without one the modifier
// writes its own value.
TEST_F(StatTest, AModifierDisplayFormatsTheModifiersNumber) {
    Assets::AddText("Test/Plain", R"(
components: [!ModifierValueDisplay {ModifierValue: "#Value"}]
children: [{name: Value, components: [!Text {}]}])");
    Assets::AddText("Test/Formatted", R"(
components: [!ModifierValueDisplay {ModifierValue: "#Value", Formatter: AttributeFormats/Percent}]
children: [{name: Value, components: [!Text {}]}])");
    // Instantiates a new row for each call, so a text left by an earlier modifier cannot pass for
    // the result.
    const auto shown = [](const std::string& view, const IModifier<>& modifier) {
        SceneObject& row = Instantiate(*Assets::Load<SceneObject>(view));
        row.GetComponent<ModifierValueDisplay>()->SetValue(modifier);
        return row.Find("Value")->GetComponent<Text>()->GetText();
    };
    const auto damage = New<DamageModifier>();
    damage->SetValue(0.25f);
    const auto bursts = New<BurstProjectilesModifier>();
    bursts->SetValue(3);
    // The percent format multiplies by 100 for both kinds: the float 0.25 becomes "25%" and the
    // int 3 becomes "300%".
    EXPECT_EQ(shown("Test/Formatted", *damage), "25%");
    EXPECT_EQ(shown("Test/Formatted", *bursts), "300%");
    EXPECT_EQ(shown("Test/Plain", *damage), "0.25");
    EXPECT_EQ(shown("Test/Plain", *bursts), "3");
}

}  // namespace

}  // namespace Entities
