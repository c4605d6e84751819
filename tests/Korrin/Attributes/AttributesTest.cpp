/*
 * Checks how attribute fields are authored, serialized, scaled by level, modified at run time and
 * displayed. The fixture registers three attributes, a growth curve and one catapult that uses
 * them, and the tests reach these by name through the asset store. The same numbers run through
 * the tests: Damage starts at 100 and gains 10 per level up to level 4, Range is 2.125 and Shots
 * is 7. A check that provokes errors takes them from the log before the next one starts, so each
 * expected list holds just the new ones.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Text/Text.h"
#include "Korrin/Attributes/AttributeDisplay.h"
#include "Korrin/Attributes/AttributeFields.h"
#include "Korrin/Attributes/AttributeInstance.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/Attributes/RuntimeAttributeSet.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

/// Has five levels.
class CatapultDefinition final : public Asset, public IAttributeSetHolder {
    REFLECTED(CatapultDefinition);

public:
    const IAttributeSet& GetAttributeSet() const override { return Attributes; }
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       std::optional<int> level) const override {
        // An empty level orders below every int, so it passes this check and then counts as level
        // 1. Level 6 gives nullopt, which is how the display learns that level 5 is the top one.
        if (level > 5) return std::nullopt;
        return Attributes.FindField(&attribute)->GetValue(level.value_or(1));
    }

    Korrin::AttributeSet Attributes;
};

REFLECT(CatapultDefinition, Asset) {
    // JSON stores the set under the key Set, while the authored text keeps the key Attributes.
    FIELD(Attributes).Json("Set");
}

namespace {

using testing::ElementsAre;

/// A field of neither of the two number kinds: its values are whatever the field says.
class LooseAttributeField final : public IAttributeField {
public:
    explicit LooseAttributeField(Ref<AttributeDefinition> definition) : _definition(std::move(definition)) {}
    const Ref<AttributeDefinition>& Definition() const override { return _definition; }
    AttributeValue GetValue(int level) const override { return level; }

private:
    Ref<AttributeDefinition> _definition;
};

/// A whole number at the first level and a fraction at the next, as an owner whose levels change kind would give.
class ShiftingHolder final : public IAttributeSetHolder {
public:
    // Keeps a reference and no copy, so the set passed in must outlive the holder.
    explicit ShiftingHolder(const IAttributeSet& set) : _set(set) {}
    const IAttributeSet& GetAttributeSet() const override { return _set; }
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition&,
                                                       std::optional<int> level) const override {
        // An empty level is not equal to 1, so it gives the float, as does every level other than
        // 1. A display at level 1 compares it with level 2 and so meets an int 3 and a float 3.5.
        return level == 1 ? AttributeValue(3) : AttributeValue(3.5f);
    }

private:
    const IAttributeSet& _set;
};
using testing::HasSubstr;

class AttributesTest : public KorrinTest {
public:
    AttributesTest() {
        AddContent("Attributes", R"(
assets:
  Damage: !AttributeDefinition
    DefaultFormatter: !NumberFormatterDefinition {}
    DiffFormatter: !NumberFormatterDefinition {ForcedSign: true}
  Range: !AttributeDefinition {Type: Float}
  Shots: !AttributeDefinition {})");
        // Each level adds 10 from level 1 on, and the record at level 5 brings the gain down to 0.
        // A base of 100 becomes 110, 120, 130 and 140, then stays at 140 on level 5.
        AddContent("Growth", "!ValueScalingDefinition {Records: [{Level: 1, Scale: 10}, {Level: 5, Scale: 0}]}");
        // Shows three ways to write a field: a pair of base value and scaling name, a bare number,
        // and a tagged type with its members spelled out.
        AddContent("Catapult", R"(!CatapultDefinition
Attributes:
  Damage: [100, Growth]
  Range: 2.125
  Shots: !IntScalableAttributeField {Scaling: {BaseValue: 7}})");
        LoadGlobalData();
    }

    static CatapultDefinition& Catapult() { return *Assets::Load<CatapultDefinition>("Catapult"); }
    // The attributes are entries of one asset, so each is addressed by a path below it, such as
    // Attributes/Damage.
    static AttributeDefinition& Attribute(const std::string& name) {
        return *Assets::Load<AttributeDefinition>("Attributes/" + name);
    }
};

TEST_F(AttributesTest, ShortFormsReadAndSurviveJson) {
    const AttributeFields& fields = Catapult().Attributes.Attributes();
    ASSERT_EQ(fields.size(), 3u);
    // 100 + 3 * 10 = 130. The increment at level 0 is the step from 100 to 110; its text is 10 and
    // not +10, although the DiffFormatter of Damage forces a sign.
    EXPECT_EQ(fields[0]->GetValue(3), AttributeValue(130));
    EXPECT_EQ(Cast<IScalableAttributeField<>>(fields[0])->GetFormatedIncrementValue(0), "10");
    EXPECT_EQ(fields[1]->GetValue(3), AttributeValue(2.125f));
    EXPECT_EQ(fields[2]->GetValue(3), AttributeValue(7));

    JsonSerializer& serializer = JsonDataStorageUtils::GetJsonSerializer();
    const Json json = serializer.WriteBody(Catapult());
    // JSON names the field type by a short name of its own and not by the class name. Stored data
    // holds that name, so changing it changes the format.
    EXPECT_THAT(json.Dump(), HasSubstr(R"("$type":"IntScAttrFld")"));
    const auto copy = New<CatapultDefinition>();
    serializer.Populate(json, *copy);
    // The two lists must match in length and order. The hash is compared along with equality
    // because equal fields with different hashes would break lookup in a hashed container.
    EXPECT_TRUE(std::ranges::equal(fields, copy->Attributes.Attributes(), [](auto& a, auto& b) {
        return *Cast<ABaseAttributeField>(a) == *Cast<ABaseAttributeField>(b) &&
               Cast<ABaseAttributeField>(a)->GetHashCode() == Cast<ABaseAttributeField>(b)->GetHashCode();
    }));
    // The third field belongs to Shots, an int attribute, so int fields can be built on its
    // definition.
    const Ref<AttributeDefinition>& range = fields[2]->Definition();
    // The hash has to depend on the value and on the kind. A scalable 7 without a scaling gives 7
    // at any level, just like the constant 7, yet the two must hash differently.
    EXPECT_NE(IntConstantAttributeField(range, 7).GetHashCode(), IntConstantAttributeField(range, 8).GetHashCode());
    EXPECT_NE(IntConstantAttributeField(range, 7).GetHashCode(),
              IntScalableAttributeField(range, LevelScaling(7, Ref<ValueScalingDefinition>())).GetHashCode());

    // Two mistakes in one text: a key that names no attribute, and an int field given to the Float
    // attribute Range. Each must leave one error, in the order of the keys.
    LoadText<Asset>("!CatapultDefinition {Attributes: {Rnage: 1, Range: !IntConstantAttributeField {Value: 1}}}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Attributes/Rnage"), HasSubstr("of type Float")));
}

// Sets authored while the field kinds were the game's own still name them in the game's namespace.
TEST_F(AttributesTest, FieldKindsReadUnderTheirEarlierNamespace) {
    JsonSerializer& serializer = JsonDataStorageUtils::GetJsonSerializer();
    // Each kind is paired with an attribute of its own number type, since an int field on Range
    // would log a type error.
    for (const auto& [kind, attribute] : {std::pair<std::string, std::string>{"IntConstantAttributeField", "Shots"},
                                          {"FloatConstantAttributeField", "Range"},
                                          {"IntScalableAttributeField", "Shots"},
                                          {"FloatScalableAttributeField", "Range"}}) {
        SCOPED_TRACE(kind);
        const auto field = serializer.FromJson<Ref<IAttributeField>>(
            Json::Parse(R"({"$type": "Entities.Level.Attributes.)" + kind + R"("})"));
        ASSERT_TRUE(field);
        // The name comes back without the namespace, so the earlier prefix is accepted when
        // reading but does not stick to the field.
        EXPECT_EQ(field->TypeName(), kind);
        // Doubled braces come out of fmt::format as single ones, so the text for the first pair
        // ends in {Attributes: {Shots: !Entities.Level.Attributes.IntConstantAttributeField {}}}.
        const auto authored = LoadText<CatapultDefinition>(fmt::format(
            "!CatapultDefinition {{Attributes: {{{}: !Entities.Level.Attributes.{} {{}}}}}}", attribute, kind));
        ASSERT_EQ(authored->Attributes.Attributes().size(), 1u);
        EXPECT_EQ(authored->Attributes.Attributes()[0]->TypeName(), kind);
    }
}

// Increments are the value at the next level less the value at this one; a set answers scaling for its first field of
// an attribute; the type helpers refuse a value that is no attribute type.
TEST_F(AttributesTest, FieldsGrowBySteps) {
    AttributeDefinition& damage = Attribute("Damage");
    AttributeDefinition& shots = Attribute("Shots");
    const auto flat = LoadText<ValueScalingDefinition>("!ValueScalingDefinition {Records: [{Level: 1, Scale: 10}]}");
    const auto doubling = LoadText<ValueScalingDefinition>(
        "!ValueScalingDefinition {ScalingType: Multiplier, Records: [{Level: 1, Scale: 2}]}");
    const IntScalableAttributeField adding(&damage, LevelScaling(100, flat));
    const IntScalableAttributeField multiplying(&damage, LevelScaling(1, doubling));
    // A null scaling is allowed and leaves the base value as it is, even at level -3.
    const IntScalableAttributeField unscaled(&damage, LevelScaling(5, Ref<ValueScalingDefinition>()));
    const IntConstantAttributeField constant(&shots, 7);
    for (const int level : {-3, 0, 1, 2}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(adding.GetLevelIncrementValue(level), level < 0 ? 0 : 10);
        // Doubling from 1 gives 1, 2, 4, 8 for levels 0 to 3, so the step up from a level is 1 <<
        // level: at level 2 it is 8 - 4 = 4. The condition also keeps the shift away from a
        // negative count, which C++ leaves undefined.
        EXPECT_EQ(multiplying.GetLevelIncrementValue(level), level < 0 ? 0 : 1 << level);
        EXPECT_EQ(unscaled.GetTypedValue(level), 5);
        EXPECT_EQ(constant.GetValue(level), AttributeValue(7));
    }
    EXPECT_EQ(adding.GetTypedValue(0), 100);
    EXPECT_EQ(adding.GetTypedValue(1), 110);

    AttributeSet set;
    // Shots is listed twice, first as a constant and then as a scalable field, so the answer for
    // it shows which of the two is used. Duplicates are not merged: GetAttributes still counts 3.
    set.Attributes() = {New<IntConstantAttributeField>(&shots, 1),
                        New<IntScalableAttributeField>(&damage, LevelScaling(100, flat)),
                        New<IntScalableAttributeField>(&shots, LevelScaling(1, flat))};
    EXPECT_FALSE(set.IsAttributeScalable(&shots)) << "only the first field of an attribute counts";
    EXPECT_TRUE(set.IsAttributeScalable(&damage));
    EXPECT_FALSE(set.IsAttributeScalable(&Attribute("Range")));
    EXPECT_EQ(set.GetAttributes().size(), 3u);

    // Shots sets no DiffFormatter, and the getter then gives the same as DefaultFormatter.
    EXPECT_EQ(shots.DiffFormatter(), shots.DefaultFormatter());
    // A null source of values is allowed and gives the fallback, which is the second argument.
    EXPECT_EQ(damage.GetValue<int>(nullptr, 9), 9);
    EXPECT_EQ(AttributeTypeExtensions::Add(AttributeType::Float, 1.5f, 2.0f), AttributeValue(3.5f));
    // Both operands must hold the alternative that the type asks for; the float is not converted
    // to int.
    EXPECT_THROW(AttributeTypeExtensions::Add(AttributeType::Int, 1, 2.0f), std::bad_variant_access);
    // The helpers refuse in different ways: Zero logs an error and returns an empty result, while
    // GetUnderlyingType throws.
    EXPECT_FALSE(AttributeTypeExtensions::Zero(static_cast<AttributeType>(2)));
    EXPECT_THAT(TakeErrors(), ElementsAre("Unexpected AttributeType: 2"));
    EXPECT_THROW(AttributeEnumExtensions::GetUnderlyingType(static_cast<AttributeType>(2)), std::out_of_range);
}

TEST_F(AttributesTest, ARuntimeSetMultipliesModifiesAndFreezes) {
    AttributeDefinition& shots = Attribute("Shots");
    RuntimeAttributeSet set;
    set.SetAttributeValues(Catapult().Attributes.Attributes(), 1);
    // Taken before the multiplier, so that the 7 it keeps for Shots can be told from later changes
    // in the live set.
    const AttributeValuesSnapshot before = set.GetAttributeValuesSnapshot();
    // 7 * 0.5 = 3.5, which the int attribute holds as 4. The multiplier goes into the base value,
    // so the modifier of 2 set further down comes on top of 4 and gives 6.
    set.ApplyMultiplier({&shots, 0.5f});
    EXPECT_EQ(set.GetAttributeValue<int>(shots), 4);
    // The set makes each instance with the stat kind of its number, which the typed contract hands out as such.
    const auto instance = Cast<AttributeInstance<int, IntModifiableVariable>>(set.GetInstances().at(&shots));
    ASSERT_TRUE(instance);
    IAttributeInstance<int>& typed = *instance;
    EXPECT_EQ(typed.ModifiableVariable().BaseValue(), 4);
    instance->ModifiableVariable().SetModifier("Skill", 2);
    // Both the live set and the snapshot can serve as the source; a result of -1 would mean that
    // the attribute was not found there.
    EXPECT_EQ(shots.GetValue(&set, -1), 6);
    EXPECT_EQ(shots.GetValue(&before, -1), 7);

    // Setting the value again replaces the instance together with its modifier: the set reads 1
    // and not 3, while the reference taken earlier still holds the old instance.
    set.SetAttributeValue(New<IntConstantAttributeField>(&shots, 1).Get(), 1);
    EXPECT_EQ(set.GetAttributeValue<int>(shots), 1);
    EXPECT_EQ(instance->Value(), 4);
    // Range is there, but as a float. Asking for an int returns empty and logs an error instead of
    // converting. The snapshot is asked first, so its message, worded unlike that of the set,
    // comes first.
    EXPECT_FALSE(before.TryGetAttributeValue<int>(Attribute("Range")));
    EXPECT_FALSE(set.TryGetAttributeValue<int>(Attribute("Range")));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Attribute instance for Range is not of type int, but of type float.",
                            "Attribute instance for Range is not of type IAttributeInstance<int>, but of type "
                            "AttributeInstance<float,FloatModifiableVariable>."));

    // A field of another kind has no number to start from, so its attribute is left with no instance at all.
    set.SetAttributeValue(New<LooseAttributeField>(&shots).Get(), 1);
    // The instance that Shots had from the call before is gone too, so the refused field leaves no
    // old number behind. Damage and Range remain, hence the size of 2.
    EXPECT_EQ(set.GetInstances().Find(&shots), nullptr);
    EXPECT_FALSE(set.TryGetAttributeValue<int>(shots));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unexpected attribute field type: ")));
    EXPECT_EQ(set.GetInstances().size(), 2u);
}

TEST_F(AttributesTest, ADisplayShowsWhatTheNextLevelBrings) {
    SceneObject& object = Spawn(R"(
components:
  - !AttributeDisplay {ValueText: "#Value", NextValueText: "#Next", LevelDiffValueText: "#Diff",
                       LevelableToggle: "#Grows", MaxLevelToggle: "#Max"}
children:
  - {name: Value, components: [!Text {}]}
  - {name: Next, components: [!Text {}]}
  - {name: Diff, components: [!Text {}]}
  - {name: Grows, components: [!ToggleActiveObjects {OnTargets: ["#"]}]}
  - {name: Max, components: [!ToggleActiveObjects {OnTargets: ["#"]}]})");
    // Joins the texts, each closed by a bar, and the names of the toggle objects that are active.
    // The calls share one display, so a text that SetValue leaves alone still shows the result of
    // an earlier call, and the order of the expectations matters.
    const auto show = [&](const std::string& attribute, int level) {
        object.GetComponent<AttributeDisplay>()->SetValue(Attribute(attribute), Catapult(), level);
        std::string shown;
        for (const Ref<SceneObject>& child : object.Children()) {
            const Text* text = child->GetComponent<Text>();
            if (child->ActiveSelf()) shown += text ? text->GetText() + "|" : child->Name();
        }
        return shown;
    };
    EXPECT_EQ(show("Damage", 3), "130|140|+10|Grows");
    // The catapult has no value at level 6, so the display keeps what it showed before.
    EXPECT_EQ(show("Damage", 6), "130|140|+10|Grows");
    // Level 5 brings 140 again. The zero difference is blank, and as there is a next level but no
    // gain, neither toggle is on.
    EXPECT_EQ(show("Damage", 4), "140|140||");
    EXPECT_EQ(show("Damage", 5), "140|140||Max");
    // The value is written even without a formatter, 2.125 as 2.13, while 140 is left over from
    // the call before.
    EXPECT_EQ(show("Range", 1), "2.13|140||Max");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("DefaultFormatter is null for attribute Range")));

    // Values of two kinds have no difference: the display says so and leaves the difference as it was.
    EXPECT_EQ(show("Damage", 3), "130|140|+10|Grows");
    ShiftingHolder shifting(Catapult().Attributes);
    object.GetComponent<AttributeDisplay>()->SetValue(Attribute("Damage"), shifting, 1);
    EXPECT_EQ(object.Child(1).GetComponent<Text>()->GetText(), "3.5");
    EXPECT_EQ(object.Child(2).GetComponent<Text>()->GetText(), "+10");
    EXPECT_THAT(TakeErrors(), ElementsAre("Unsupported value type"));
}

// Hiding zeros blanks a next value of "0" and a difference of "+0", and nothing else.
TEST_F(AttributesTest, ADisplayBlanksZerosOnlyWhenAskedTo) {
    AddContent("Drop", "!ValueScalingDefinition {Records: [{Level: 1, Scale: -10}]}");
    // Damage falls from 10 at level 0 to 0 at level 1, which gives a zero next value with a
    // difference of -10. The catapult at level 4 gives the opposite case, a next value of 140 with
    // a zero difference.
    const auto dropping = LoadText<CatapultDefinition>("!CatapultDefinition {Attributes: {Damage: [10, Drop]}}");
    for (const bool hideZero : {true, false}) {
        SCOPED_TRACE(hideZero);
        SceneObject& object = Spawn(std::string(R"(
components:
  - !AttributeDisplay {ValueText: "#Value", NextValueText: "#Next", LevelDiffValueText: "#Diff", HideZero: )") +
                                    (hideZero ? "true" : "false") + R"(}
children:
  - {name: Value, components: [!Text {}]}
  - {name: Next, components: [!Text {}]}
  - {name: Diff, components: [!Text {}]})");
        auto& display = *object.GetComponent<AttributeDisplay>();
        const auto shown = [&] {
            return object.Child(0).GetComponent<Text>()->GetText() + "|" +
                   object.Child(1).GetComponent<Text>()->GetText() + "|" +
                   object.Child(2).GetComponent<Text>()->GetText();
        };
        display.SetValue(Attribute("Damage"), *dropping, 0);
        EXPECT_EQ(shown(), hideZero ? "10||-10" : "10|0|-10");
        display.SetValue(Attribute("Damage"), Catapult(), 4);
        EXPECT_EQ(shown(), hideZero ? "140|140|" : "140|140|+0");
    }
}

}  // namespace
}  // namespace Korrin
