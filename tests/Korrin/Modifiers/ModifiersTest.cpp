/*
 * Stats keep a base value and a list of records by id, and compute a current value from them. A
 * provider such as Whetstone asks its template for a modifier at its level; the manager or a
 * resolver applies that modifier to the receivers whose type and constraint allow it, and the
 * modifier writes a record into the receiver's stat. A provider that changes must dispatch its
 * signal before receivers follow. The later tests cover the templates alone, with their level
 * tables, stored form and descriptions, and last the scaling of plain ints by level.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Localization/LocalizedString.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Modifiers/AModifier.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Modifiers/Templates/ModifierTemplates.h"
#include "Korrin/Utils/NumberFormatting/NumberFormatterDefinition.h"
#include "Korrin/Utils/ValueScaling/ValueScalingDefinition.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum ValueScalingType;

// A receiver with filters and a single stat. Its base of 10 is the start of the sums in the tests
// that apply modifiers to a sword.
struct Sword : IModifierReceiverFilter {
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&Edge}; }

    FloatModifiableVariable Edge = 10;
};

// Says only which stat of a sword is meant. The base class does the applying, the removing and the
// check that the owner is a Sword.
class EdgeModifier final : public AFloatModifier<Sword> {
    REFLECTED(EdgeModifier);
    FloatModifiableVariable& GetVariable(Sword& owner) const override { return owner.Edge; }
};

// Lets a modifier through only to swords tagged "silver". Its id ends up in the id of the template
// that uses it, as in "EdgeModifier_Silver", which keeps such a modifier's records apart from
// those of an unconstrained one.
class SilverOnly final : public AModifierApplyConstraint {
    REFLECTED(SilverOnly);
    std::string UniqueID() const override { return "Silver"; }
    // Precondition: the receiver is a Sword, as the result of the cast is used directly.
    bool CanApplyTo(IModifierReceiver& receiver) const override {
        return Cast<Sword>(&receiver)->HasModifierFilter("silver");
    }
};

// A provider with one modifier, made anew from the template on each call, so it always carries the
// value for the level of that moment. The null argument leaves the template's own constraint in
// force.
class Whetstone final : public Asset, public IModifierProvider {
    REFLECTED(Whetstone);

public:
    ModifierList GetCurrentModifiers() override {
        return {Template->GetModifier(Template->ID(), Level, nullptr, this)};
    }

    Ref<ILevelableModifierTemplate> Template;
    // Read only by the tests of simple templates; it adds nothing to the modifiers provided.
    Ref<ISimpleModifierTemplate> Simple;
    // Setting it announces nothing. Receivers keep the old value until ModifiersUpdatedSignal is
    // dispatched.
    int Level = 1;
};

/// Opens the conversion that a simple template offers its subclasses.
class ConvertibleTemplate final : public FloatSimpleModifierTemplate<> {
    REFLECTED(ConvertibleTemplate);

public:
    using ASimpleModifierTemplate::GetLevelableTemplate;
};

// Registered so that content can name these types, as in "Modifier: EdgeModifier" or "!SilverOnly
// {}".
REFLECT(EdgeModifier, AFloatModifier<>) {}
REFLECT(SilverOnly, AModifierApplyConstraint) {}
REFLECT(ConvertibleTemplate, FloatSimpleModifierTemplate<>) {}
REFLECT(Whetstone, Asset) {
    FIELD(Template);
    FIELD(Simple);
}

class ModifiersTest : public KorrinTest {
protected:
    // The fields land inside the template's braces, after the modifier's class, so callers pass
    // template keys such as LevelData, Type or Constraint. Template must be set before the stone
    // is asked for modifiers; Simple stays null.
    Ref<Whetstone> Stone(const std::string& fields) {
        return LoadText<Whetstone>("!Whetstone {Template: !FloatLevelableModifierTemplate {Modifier: EdgeModifier, " +
                                   fields + "}}");
    }
};

TEST_F(ModifiersTest, AFloatAddsThenScalesThenMultiplies) {
    FloatModifiableVariable stat = 10;
    stat.SetModifier("times", 2, Multiplier);
    stat.SetModifier("percent", 50, AdditivePercentage);
    stat.SetModifier("flat", 99, Flat);
    stat.SetModifier("fraction", 0.5f, AdditiveFraction);
    stat.SetModifier("flat", 5, Flat);
    // The order of the calls does not matter, only the types: (10 + 5) * (1 + 0.5 + 0.5) * 2 = 60.
    // The percentage and the fraction are added together before they scale, and the second "flat"
    // has replaced the 99.
    EXPECT_EQ(stat.CurrentValue(), 60);

    int changes = 0;
    stat.ValueChanged.AddListener(Self(), [&] { ++changes; });
    stat.RemoveModifier("nothing");
    // A preview puts its modifiers beside the stored records even when the id is the same: (10 + 5
    // + 5) * 2 * 2 = 80. The stat itself is left as it was, so no change is signalled.
    EXPECT_EQ(stat.GetValueWith({Stone("LevelData: [5]")->Template->GetModifier("flat", 1, nullptr, nullptr)}), 80);
    EXPECT_EQ(changes, 0);
    // Without the multiplier, 15 * 2 = 30 remains, and the removal signals exactly once.
    stat.RemoveModifier("times");
    EXPECT_EQ(stat.CurrentValue(), 30);
    EXPECT_EQ(changes, 1);
}

TEST_F(ModifiersTest, IntsSumWithoutWrappingAndBoolsCombine) {
    // One below the limit plus 5 would overflow; the sum stops at INT_MAX instead.
    IntModifiableVariable count = INT_MAX - 1;
    count.SetModifier("more", 5);
    EXPECT_EQ(count.CurrentValue(), INT_MAX);

    // Both flags get the same true and false. Any needs a single true among base and modifiers,
    // All is undone by a single false, and each base is chosen so that it cannot decide the
    // result.
    BoolModifiableVariable any(false, BoolEvaluationType::Any);
    BoolModifiableVariable all(true, BoolEvaluationType::All);
    for (BoolModifiableVariable* flag : {&any, &all}) {
        flag->SetModifier("yes", true);
        flag->SetModifier("no", false);
    }
    EXPECT_TRUE(any.CurrentValue());
    EXPECT_FALSE(all.CurrentValue());
}

TEST_F(ModifiersTest, AStatWritesItsCurrentValue) {
    const struct {
        float Base;
        const char* Text;
    } floats[] = {{2, "2.0"}, {2.5f, "2.5"}, {1.23456f, "1.235"}, {-0.5f, "-0.5"}};
    // At least one decimal is written and at most three, with the last one rounded: 2 gives "2.0",
    // 1.23456 gives "1.235".
    for (const auto& [base, text] : floats) EXPECT_EQ(FloatModifiableVariable(base).ValueToString(), text) << base;
    IntModifiableVariable count = 7;
    count.SetModifier("more", -9);
    // 7 - 9: the text follows the modified value, not the base.
    EXPECT_EQ(count.ValueToString(), "-2");
    EXPECT_EQ(BoolModifiableVariable(true).ValueToString(), "True");
    EXPECT_EQ(BoolModifiableVariable(false).ValueToString(), "False");
}

TEST_F(ModifiersTest, ACopiedStatKeepsBothRecordsOfAnIdUntilOneIsRemoved) {
    FloatModifiableVariable stat = 10;
    int changes = 0;
    stat.ValueChanged.AddListener(Self(), [&] { ++changes; });
    stat.Clear();
    EXPECT_EQ(changes, 1) << "a clear signals even with nothing to clear";
    EXPECT_EQ(stat.CurrentValue(), 10);
    EXPECT_EQ(changes, 2) << "the first read computes and signals once more";

    FloatModifiableVariable other = 4;
    other.SetModifier("sharp", 1, Flat);
    stat.SetModifier("sharp", 2, Flat);
    // The changes made while setting up are dropped, so that the counts below begin with the copy.
    changes = 0;
    stat.CopyValues(other);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(stat.BaseValue(), 4);
    // Still 10 + 2 from before the copy, although the base is already 4.
    EXPECT_EQ(stat.CurrentValue(), 12) << "a copy recomputes nothing";
    stat.Refresh();
    // The copied record was added behind the stat's own of the same id, so both count: 4 + 2 + 1 =
    // 7.
    EXPECT_EQ(stat.CurrentValue(), 7);

    stat.SetModifier("sharp", 5, Flat);
    EXPECT_EQ(stat.TryGetModifierRecord("sharp")->Value(), 2) << "the first one is found";
    // Finding goes from the front and replacing from the back, so the 1 becomes 5 and the 2 stays:
    // 4 + 2 + 5 = 11.
    EXPECT_EQ(stat.CurrentValue(), 11) << "the last one is replaced";
    stat.RemoveModifiers([](const IModifierRecord& record) { return record.ID() == "dull"; });
    // One signal from Refresh and one from SetModifier. A removal that matches no record adds
    // none.
    EXPECT_EQ(changes, 2);
    stat.RemoveModifier("sharp");
    EXPECT_EQ(stat.TryGetModifierRecord("sharp"), nullptr);
    // Removing by id takes both records away, which leaves the base alone.
    EXPECT_EQ(stat.CurrentValue(), 4);

    // Set so that there is something to lose: only the base is stored, and the stat read back
    // gives 4, not 5.
    stat.SetModifier("sharp", 1, Flat);
    const auto serializer = New<JsonSerializer>();
    const Json stored = serializer->ToJson(stat);
    EXPECT_EQ(stored.Dump(), R"({"BaseValue":4.0})");
    FloatModifiableVariable read;
    serializer->ReadInto(stored, read);
    EXPECT_EQ(read.CurrentValue(), 4);
}

TEST_F(ModifiersTest, ATypedCopyTakesItsOwnValueAndKeepsTheConstraintWhenGivenNone) {
    const auto silver = New<SilverOnly>();
    const auto edge = New<EdgeModifier>();
    edge->Initialize("edge", 4.0f, silver, nullptr);
    edge->SetType(Multiplier);
    EXPECT_EQ(edge->Value(), 4);
    EXPECT_FALSE(edge->Provider());

    // Null means different things for the last two arguments: without a constraint the copy keeps
    // that of its source, without a provider it gets the Undefined one. The source's own provider
    // stays null.
    const auto copy = Cast<EdgeModifier>(edge->GetCopy("copy", 7.0f, nullptr, nullptr));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ID(), "copy");
    EXPECT_EQ(copy->Value(), 7);
    EXPECT_EQ(copy->GetType(), Multiplier);
    EXPECT_EQ(copy->Constraint(), silver);
    EXPECT_EQ(copy->Provider(), IModifierProvider::Undefined());
    EXPECT_EQ(edge->Value(), 4);

    // Alike in id or in constraint: equal, and so hashed alike whatever else differs.
    const auto other = Cast<EdgeModifier>(edge->GetCopy("other", 7.0f, New<NoneModifierApplyConstraint>(), nullptr));
    // The ids and values differ here and the shared constraint is enough. The next pair shares
    // neither id nor constraint.
    EXPECT_TRUE(IModifier<>::TypeComparer.Equals(*edge, *copy));
    EXPECT_FALSE(IModifier<>::TypeComparer.Equals(*edge, *other));
    EXPECT_TRUE(IModifier<>::TypeComparer.Equals(*other, *other));
    EXPECT_EQ(IModifier<>::TypeComparer.GetHashCode(*edge), IModifier<>::TypeComparer.GetHashCode(*copy));
}

TEST_F(ModifiersTest, AModifierActsOnlyOnItsOwnersAndRemovesEveryRecordOfItsID) {
    // A receiver with a float stat that is not a Sword, so only the owner's type can keep the
    // modifier away.
    struct Shield : IModifierReceiver {
        std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&Ward}; }
        FloatModifiableVariable Ward = 3;
    };
    const auto shield = New<Shield>();
    const auto sword = New<Sword>();
    const auto edge = New<EdgeModifier>();
    edge->Initialize("edge", 5.0f, nullptr, nullptr);
    EXPECT_FALSE(edge->CanConstraintOwner(*shield));
    // Applying to the wrong kind of owner is no error; it just changes nothing.
    edge->TryApplyTo(*shield);
    EXPECT_EQ(shield->Ward.CurrentValue(), 3);
    EXPECT_EQ(&edge->VariableOwnerType(), &TypeOf<Sword>());

    // No constraint and the accept-all one reach every sword; the silver one only a tagged sword.
    const Ref<AModifierApplyConstraint> constraints[] = {nullptr, New<NoneModifierApplyConstraint>(),
                                                         New<SilverOnly>()};
    for (const Ref<AModifierApplyConstraint>& constraint : constraints) {
        const auto copy = Cast<IModifier<float>>(edge->GetCopy("edge", 5.0f, constraint, nullptr));
        // The sword has no filter yet, so the silver constraint is the one that must refuse. For
        // the null entry the cast gives null as well, which makes the expectation true.
        EXPECT_EQ(copy->CanConstraintOwner(*sword), !Cast<SilverOnly>(constraint.Get()));
    }
    EXPECT_TRUE(New<NoneModifierApplyConstraint>()->Equals(*New<NoneModifierApplyConstraint>()));

    // Another provider's record under the same id goes with it.
    const auto other = New<SimpleModifierProvider>();
    edge->TryApplyTo(*sword);
    // The same id replaces the record just applied even though the provider differs, so the sum is
    // 10 + 2 = 12 and not 17.
    sword->Edge.SetModifier("edge", 2, Flat, other);
    EXPECT_EQ(sword->Edge.CurrentValue(), 12);
    edge->TryRemoveFrom(*sword);
    EXPECT_EQ(sword->Edge.CurrentValue(), 10);

    EXPECT_FALSE(sword->HasModifierFilter("silver"));
    sword->AddModifierFilter("silver");
    // A filter added twice is held once, so the single removal below is enough to be rid of it.
    sword->AddModifierFilter("silver");
    EXPECT_THAT(sword->ModifierFiltersList, ElementsAre("silver"));
    sword->RemoveModifierFilter("silver");
    EXPECT_FALSE(sword->HasModifierFilter("silver"));
}

TEST_F(ModifiersTest, TheManagerKeepsReceiversInStepWithProviders) {
    ModifierManager& manager = AddService<ModifierManager>();
    const auto plain = New<Sword>();
    const auto silver = New<Sword>();
    silver->AddModifierFilter("silver");
    const auto forAll = Stone("LevelData: [1]");
    const auto forSilver = Stone("LevelData: [100], Type: AdditivePercentage, Constraint: !SilverOnly {}");
    // Reads both swords at once, the plain one first.
    const auto edges = [&] { return std::pair(plain->Edge.CurrentValue(), silver->Edge.CurrentValue()); };

    manager.AddReceiver(plain);
    manager.AddProvider(forAll);
    manager.AddProvider(forSilver);
    // One sword joins before the providers and one after them, since both orders must end alike.
    // The plain one gets 10 + 1 = 11, the silver one (10 + 1) * 2 = 22.
    manager.AddReceiver(silver);
    EXPECT_EQ(edges(), std::pair(11.f, 22.f));

    forAll->Level = 3;
    // Level 3 at 1 per level adds 3, giving 13 and 13 * 2 = 26. The records of level 1 are
    // replaced, not added to.
    forAll->ModifiersUpdatedSignal.Dispatch(*forAll);
    EXPECT_EQ(edges(), std::pair(13.f, 26.f));

    manager.RemoveProvider(forAll);
    // The manager no longer listens to a provider that it has let go, so this must not bring its
    // modifier back.
    forAll->ModifiersUpdatedSignal.Dispatch(*forAll);
    EXPECT_EQ(edges(), std::pair(10.f, 20.f));

    // Only the silver stone's modifier is left at index 0. Copied without a new id, it keeps the
    // id and the constraint that are checked below.
    const Ref<IModifier<>> copy = manager.CurrentModifiers().at(0)->GetCopy(nullptr);
    // Leaving takes the manager's modifiers off the receiver. The copy can then be applied by
    // hand, which brings back the 20.
    manager.RemoveReceiver(silver);
    EXPECT_EQ(edges(), std::pair(10.f, 10.f));
    copy->TryApplyTo(*silver);
    EXPECT_EQ(edges(), std::pair(10.f, 20.f));
    EXPECT_EQ(copy->ID(), "EdgeModifier_Silver");
    EXPECT_EQ(copy->Constraint(), forSilver->Template->Constraint());
}

// Views preview stats from CurrentModifiers when ModifiersUpdated fires, so it fires for every change of the providers
// and for nothing else; a local resolver keeps its list without the signal, and lets go of everything silently.
TEST_F(ModifiersTest, OnlyProvidersMoveTheSignalAndALocalResolverLetsGoSilently) {
    ModifierManager& manager = AddService<ModifierManager>();
    const auto sword = New<Sword>();
    const auto stone = Stone("LevelData: [1]");
    // Its own id: a second record of the same id would take the place of the first.
    const auto other = Stone("LevelData: [2], Type: Multiplier, Constraint: !NoneModifierApplyConstraint {}");
    int updates = 0;
    manager.ModifiersUpdated.AddListener(Self(), [&] { ++updates; });

    manager.AddReceiver(sword);
    // Adding a receiver twice or removing one that is unknown is harmless; the 22 below shows that
    // the sword was not modified twice.
    manager.AddReceiver(sword);
    manager.RemoveReceiver(New<Sword>());
    EXPECT_EQ(updates, 0) << "receivers do not move the signal";
    manager.AddProvider(stone);
    manager.AddProvider(stone);
    manager.AddProvider(other);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(manager.CurrentModifiers().size(), 2u);
    // (10 + 1) * 2, the stone's flat 1 first and the other's multiplier after it.
    EXPECT_EQ(sword->Edge.CurrentValue(), 22);
    stone->Level = 2;
    stone->ModifiersUpdatedSignal.Dispatch(*stone);
    EXPECT_EQ(updates, 3) << "one provider subscribed once";
    EXPECT_EQ(sword->Edge.CurrentValue(), 24);
    manager.RemoveProvider(stone);
    manager.RemoveProvider(stone);
    // The second removal finds nothing and so does not signal. What is left is 10 * 2 = 20.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(sword->Edge.CurrentValue(), 20);
    // Clearing signals once for all providers and ends the subscriptions, so the dispatch that
    // follows adds no update.
    manager.ClearProviders();
    other->ModifiersUpdatedSignal.Dispatch(*other);
    EXPECT_EQ(updates, 5);
    EXPECT_TRUE(manager.CurrentModifiers().empty());
    EXPECT_EQ(sword->Edge.CurrentValue(), 10);
    manager.ClearReceivers();
    EXPECT_EQ(updates, 5);

    // The sword left the manager with a value of 10, so what it gains from here on comes from the
    // resolver.
    const auto resolver = New<ModifierResolver>();
    int resolved = 0;
    resolver->ModifiersUpdated.AddListener(Self(), [&] { ++resolved; });
    resolver->AddProvider(stone);
    resolver->AddReceiver(sword);
    resolver->AddProvider(other);
    EXPECT_EQ(resolved, 0) << "a resolver appends what a provider brings, without the signal";
    EXPECT_EQ(resolver->CurrentModifiers().size(), 2u);
    // The stone is still at level 2: (10 + 2) * 2 = 24. One provider came before the sword and one
    // after it, and both reach it.
    EXPECT_EQ(sword->Edge.CurrentValue(), 24);
    // Takes its modifiers off the sword and stops listening, hence the dispatch below has no
    // effect.
    resolver->Dispose();
    other->ModifiersUpdatedSignal.Dispatch(*other);
    EXPECT_EQ(resolved, 0);
    EXPECT_EQ(sword->Edge.CurrentValue(), 10);
}

TEST_F(ModifiersTest, ALevelSumsTheIncrementsBelowIt) {
    // A bare number is an increment from level 1, and entries may stand in any order. In the first
    // table level 7 gives 4 * 10 for levels 1 to 4 and 3 * 20 for 5 to 7, so 100. With {Level: 3,
    // Increment: 2} level 1 is already worth 2, though the increment reported there is 0. In the
    // last table the first of the two entries at level 4 has an empty range and ends the sum at 3
    // * 1, while the increment comes from the last entry.
    const struct {
        const char* Table;
        int Level;
        double Value, Increment;
    } cases[] = {
        {"[{Level: 5, Increment: 20}, 10]", 0, 0, 0},
        {"[{Level: 5, Increment: 20}, 10]", 4, 40, 10},
        {"[{Level: 5, Increment: 20}, 10]", 7, 100, 20},
        {"[{Level: 3, Increment: 2}]", 1, 2, 0},
        {"[{Level: 0, Increment: 1}]", 2, 3, 1},
        {"[1, {Level: 4, Increment: 5}, {Level: 4, Increment: 7}]", 10, 3, 7},
    };
    for (const auto& [table, level, value, increment] : cases) {
        const auto modifier = Stone(std::string("LevelData: ") + table)->Template;
        EXPECT_EQ(modifier->GetLevelValue<double>(level), value) << table << level;
        EXPECT_EQ(modifier->GetLevelIncrementValue<double>(level), increment) << table << level;
    }
}

TEST_F(ModifiersTest, ALevelableTemplateStoresItsTableAndTypeUnderTheirNamesAndReadsTheOlderOnes) {
    const auto serializer = New<JsonSerializer>();
    const Ref<ILevelableModifierTemplate> stored =
        Stone("Type: Multiplier, LevelData: [{Level: 2, Increment: 3}], Constraint: !SilverOnly {}")->Template;
    const Json written = serializer->ToJson(stored);
    // Compares the whole text, so the order of the keys counts too, as do the lower-case
    // "constraint" and the type written as a number. Changing any of these changes the stored
    // format.
    EXPECT_EQ(written.Dump(), R"({"$type":"FloatLevelableModifierTemplate","Modifier":"EdgeModifier","constraint":)"
                              R"({"$type":"SilverOnly"},"LevelData":[{"Level":2,"Increment":3.0}],"Type":2})");

    const auto older = serializer->FromJson<Ref<ILevelableModifierTemplate>>(
        Json::Parse(R"({"$type":"FloatLevelableModifierTemplate","Modifier":"EdgeModifier","levelData":)"
                    R"([{"level":2,"increment":3.0}],"modType":2})"));
    ASSERT_TRUE(older);
    // The entry starts at level 2, but 3 * 3 = 9 includes level 1.
    EXPECT_EQ(older->GetLevelValue<float>(3), 9) << "the first entry counts from level 1";
    const auto modifier = Cast<EdgeModifier>(older->GetModifier("edge", 3, nullptr, nullptr));
    EXPECT_EQ(modifier->GetType(), Multiplier);
}

TEST_F(ModifiersTest, ALevelAskedForAsAnIntRoundsHalvesToEven) {
    const auto halves = Stone("LevelData: [2.5]")->Template;
    // The sum is rounded, not the single steps: 2.5 becomes 2, and 7.5 at level 3 becomes 8, where
    // three rounded steps would give 6.
    EXPECT_EQ(halves->GetLevelValue<int>(1), 2);
    EXPECT_EQ(halves->GetLevelValue<int>(3), 8);
    EXPECT_EQ(halves->GetLevelIncrementValue<int>(3), 2);
    EXPECT_EQ(halves->GetLevelValue<float>(3), 7.5f);
}

TEST_F(ModifiersTest, SimpleTemplatesAreEqualAndHashAlikeForTheSameModifierAndValue) {
    AddContent("Tests/Percent", "!NumberFormatterDefinition {}");
    const auto simple = [&](const std::string& fields) {
        return Cast<FloatSimpleModifierTemplate<>>(
            LoadText<Whetstone>("!Whetstone {Simple: !FloatSimpleModifierTemplate {Modifier: EdgeModifier, " + fields +
                                "}}")
                ->Simple);
    };
    const auto plain = simple("Value: 2");
    // Differs in type and formatter, neither of which enters equality or the hash.
    const auto described = simple("Value: 2, Type: Multiplier, DefaultFormatter: Tests/Percent");
    EXPECT_TRUE(*plain == *described);
    EXPECT_EQ(plain->GetHashCode(), described->GetHashCode()) << "what is equal hashes alike";
    EXPECT_FALSE(*plain == *simple("Value: 3"));
}

TEST_F(ModifiersTest, ADescriptionTakesItsNumbersFromTheTemplate) {
    LocalizedString text("Skills/Edge");
    Stone(
        "LevelData: [2.5], Localizers: [total, {ParamName: step, Localizer: !IncrementLevelableModifierLocalizer {}}]")
        ->Template->PopulateParams(text, 3);
    // A localizer given as a bare name writes the value at the level shown, 3 * 2.5 = 7.5; the
    // step is the increment of that one level.
    EXPECT_EQ(text, LocalizedString("Skills/Edge").With("total", std::string("7.5")).With("step", std::string("2.5")));

    // A fixed level ignores the one shown, and a later record of the same name replaces the earlier one.
    LocalizedString fixed("Skills/Edge");
    Stone(
        "LevelData: [2.5], Localizers: [total, {ParamName: total, Localizer: "
        "!ExplicitLevelLevelableModifierLocalizer {Level: 5}}]")
        ->Template->PopulateParams(fixed, 3);
    // 5 * 2.5 from the fixed level. The plain "total" would have given 7.5.
    EXPECT_EQ(fixed, LocalizedString("Skills/Edge").With("total", std::string("12.5")));
}

TEST_F(ModifiersTest, AFloatLevelAddsTheRoundedProductOfItsLevelsOnce) {
    // 0.1 seven times over is 0.70000005 as a float; seven times 0.1 is 0.69999999.
    EXPECT_EQ(Stone("LevelData: [0.1]")->Template->GetLevelValue<float>(7), 7.0f * 0.1f);
    // Level 1 lies below the entry's start, and its value is still exactly one increment, with no
    // rounding added.
    EXPECT_EQ(Stone("LevelData: [{Level: 3, Increment: 0.1}]")->Template->GetLevelValue<float>(1), 0.1f);
}

TEST_F(ModifiersTest, ATemplateMadeInCodeForItsModifierClassKeepsItsDescriptionAndStartsWithoutLevels) {
    const auto silver = New<SilverOnly>();
    const auto formatter = New<NumberFormatterDefinition>();
    // The modifier class comes from the template argument, where content would name it under the
    // key Modifier.
    const auto made = New<FloatLevelableModifierTemplate<EdgeModifier>>(
        silver, formatter,
        std::vector<LevelableModifierLocalizerRecord>{{"step", New<IncrementLevelableModifierLocalizer>()}},
        VisualPresetDefinedBundle{});
    EXPECT_EQ(&made->ModifierType(), &TypeOf<EdgeModifier>());
    EXPECT_EQ(made->ID(), "EdgeModifier_Silver");
    EXPECT_EQ(made->Constraint(), silver);
    EXPECT_EQ(made->TryGetDefaultFormatter(), formatter.Get());
    // Without a table the increment is 0 but a value cannot be had and throws. A description built
    // only from the increment therefore still works and shows "0".
    EXPECT_EQ(made->GetLevelIncrementValue(4), 0);
    EXPECT_THROW(made->GetLevelValue(1), std::exception);
    LocalizedString text("Skills/Edge");
    made->PopulateParams(text, 4);
    EXPECT_EQ(text, LocalizedString("Skills/Edge").With("step", std::string("0")));

    const auto simple = New<FloatSimpleModifierTemplate<EdgeModifier>>();
    EXPECT_EQ(simple->ID(), "EdgeModifier");
    EXPECT_NE(Cast<EdgeModifier>(simple->GetModifier("edge", nullptr, nullptr).Get()), nullptr);
}

TEST_F(ModifiersTest, ASimpleTemplateBecomesALevelableOneWithItsDescriptionAndAnEmptyTable) {
    AddContent("Tests/Percent", R"(!NumberFormatterDefinition {AddSuffix: true, Suffix: "%"})");
    const auto simple = Cast<ConvertibleTemplate>(
        LoadText<Whetstone>(
            "!Whetstone {Simple: !ConvertibleTemplate {Modifier: EdgeModifier, Value: 3, Constraint: !SilverOnly {}, "
            "Localizers: [{ParamName: bonus, Localizer: !SimpleModifierLocalizer {Formatter: Tests/Percent}}]}}")
            ->Simple);
    // Id and constraint pass over to the new template, and so does the localizer under its name
    // "bonus", as the text at the end shows.
    const Ref<ILevelableModifierTemplate> levelable = simple->GetLevelableTemplate();
    ASSERT_TRUE(Cast<FloatLevelableModifierTemplate<>>(levelable.Get()));
    EXPECT_EQ(levelable->ID(), "EdgeModifier_Silver");
    EXPECT_EQ(levelable->Constraint(), simple->Constraint());
    EXPECT_THROW(levelable->GetLevelValue<float>(1), std::exception) << "no levels are made up from the value";

    // Given levels, the simple value's text becomes the total at the level shown, in the same format.
    New<JsonSerializer>()->Populate(Json::Parse(R"({"LevelData":[{"Level":1,"Increment":2}]})"), *levelable);
    LocalizedString text("Skills/Edge");
    levelable->PopulateParams(text, 3);
    // 3 levels * 2 = 6, with the suffix from the formatter. The simple template's value of 3 plays
    // no part.
    EXPECT_EQ(text, LocalizedString("Skills/Edge").With("bonus", std::string("6%")));
}

TEST_F(ModifiersTest, ATemplateForTheWrongKindOfValueIsAContentMistake) {
    LoadText<Whetstone>("!Whetstone {Template: !IntLevelableModifierTemplate {Modifier: EdgeModifier}}");
    // Loading does not throw; the mistakes are collected, and one load reports both, in this
    // order. Taking them is also how the test shows that there were no others.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no modifier of int values"), HasSubstr("needs LevelData")));
}

TEST_F(ModifiersTest, ValuesScaleRangeByRange) {
    // Records are sorted by level and each counts up to the next: in the first case 100 + 4 * 10 +
    // 3 * 20 = 200. Each range is rounded on its own, which is why two ranges of 0.5 give 0 and
    // not 1. Fractions are summed before they scale, 100 * (1 + 0.1 + 0.2) = 130, and multipliers
    // compound, 100 * 1.1 * 1.1 * 1.1 giving 133. A level below the first record leaves the base
    // as it is.
    const struct {
        const char* Type;
        const char* Records;
        int Base, Level, Expected;
    } cases[] = {
        {"Flat", "[{Level: 5, Scale: 20}, {Level: 1, Scale: 10}]", 100, 7, 200},
        {"Flat", "[{Level: 0, Scale: 10}]", 100, 0, 100},
        {"Flat", "[{Level: 1, Scale: 0.5}, {Level: 2, Scale: 0.5}]", 0, 2, 0},
        // Rounded halves to even: 1.5 and 2.5 both become 2.
        {"Flat", "[{Level: 1, Scale: 0.5}]", 0, 3, 2},
        {"Flat", "[{Level: 1, Scale: 0.5}]", 0, 5, 2},
        // The first of two records at one level has an empty range, so the walk stops there: only levels 1 and 2
        // count.
        {"Flat", "[{Level: 1, Scale: 10}, {Level: 3, Scale: 5}, {Level: 3, Scale: 7}]", 100, 5, 120},
        {"AdditivePercentage", "[{Level: 1, Scale: 5}]", 100, 3, 115},
        {"AdditiveFraction", "[{Level: 1, Scale: 0.05}, {Level: 3, Scale: 0.1}]", 100, 4, 130},
        {"Multiplier", "[{Level: 1, Scale: 1.1}]", 100, 3, 133},
        {"Multiplier", "[{Level: 2, Scale: 2}]", 100, 1, 100},
        {"Flat", "[{Level: 1, Scale: -10}]", -2147483638, 1, INT_MIN},  // the lowest int still fits
    };
    for (const auto& [type, records, base, level, expected] : cases) {
        const auto scaling = LoadText<ValueScalingDefinition>(
            fmt::format("!ValueScalingDefinition {{ScalingType: {}, Records: {}}}", type, records));
        EXPECT_EQ(scaling->ScaleValue(base, level), expected) << type << records;
    }
    const auto beyond = LoadText<ValueScalingDefinition>("!ValueScalingDefinition {Records: [{Level: 1, Scale: 10}]}");
    // The base is 7 below INT_MAX and the scale is 10. Scaling throws here, whereas an int stat
    // stops at the limit.
    EXPECT_THROW(beyond->ScaleValue(2147483640, 1), std::overflow_error);
}

}  // namespace
}  // namespace Korrin
