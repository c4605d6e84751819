/*
 * Loads content and JSON that use former spellings of field and type names, and checks that each
 * value lands in the member that holds it today. The main test is a table of labelled lambdas:
 * each builds objects from text through LoadText, Spawn or the JSON serializer and returns whether
 * the value arrived. A loop then runs them in table order and requires after each one that no
 * error was logged. The small reflected types at the top give the tests concrete classes for names
 * that are declared on shared bases. A last test covers text that holds a current and an older
 * spelling together.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Korrin/Adverts/RemoveAdsConditions.h"
#include "Korrin/Cheats/CheatControls.h"
#include "Korrin/Conditions/Conditions.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Core/Versions/GameVersionDisplay.h"
#include "Korrin/CustomUI/CanvasMeshRenderer.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Data/Variables/AConstant.h"
#include "Korrin/Data/Variables/Variables.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Notifications/MobileNotifications.h"
#include "Korrin/RemoteConfig/RemoteConfigValues.h"
#include "Korrin/Render/UI/PaintAnims.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/Utils/ExternalLinks/ExternalLinks.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/Utils/ToggleableField.h"
#include "Korrin/Utils/ValueScaling/ValueScalingDefinition.h"

namespace Korrin {
namespace {

// A service with no members of its own, so what its text sets belongs to the base classes.
class RenamedManager final : public AServiceManager<RenamedManager> {
    REFLECTED(RenamedManager);
};
// No field is listed here, so regInGlobalManager, awakeAction and the rest can only be read
// through the reflected base.
REFLECT(RenamedManager, ABaseServiceManager<>) {}

// Holds a toggle around a plain value and a toggle around a reference, since the two name their
// content differently: Value for one, Reference for the other. The unique ID comes from the base.
class OldLamp final : public AUniqueDefinition {
    REFLECTED(OldLamp);

public:
    ToggleableField<int> Wick;
    // Points at its own type, so Lamps/Short can serve as the target without another definition
    // class.
    ToggleableReference<OldLamp> Spare;
};
REFLECT(OldLamp, AUniqueDefinition) {
    FIELD(Wick);
    FIELD(Spare);
}

/// Key-value texts as the live team authors them.
class KeyedTexts final : public Asset {
    REFLECTED(KeyedTexts);

public:
    // The names under test are those inside each pair. As a list, one text can hold both spellings
    // side by side.
    std::vector<RemoteKeyValuePair> Pairs;
};
REFLECT(KeyedTexts, Asset) {
    FIELD(Pairs);
}

/// How many wicks a lamp has, authored once.
class WickCount final : public AConstant<int> {
    REFLECTED(WickCount);
};
REFLECT(WickCount, AConstant<int>) {}

// Lists lamps by content path. The names under test, such as _definitions, are read through the
// provider base.
class OldLampProvider final : public ADefinitionsProvider<OldLamp, OldLampProvider> {
    REFLECTED(OldLampProvider);
};
REFLECT(OldLampProvider, ADefinitionsProvider<>) {}

class OlderNamesTest : public KorrinTest {
protected:
    // The text may list several components, separated by commas, and T picks the one to return. It
    // must name a T, because the result is dereferenced without a check. The reference is to a
    // component of the spawned object, not to a copy.
    template <class T>
    T& Component(const std::string& yaml) {
        return *Spawn("components: [" + yaml + "]").GetComponent<T>();
    }

    // Compares addresses, so only a direct child of the game's own object passes. The callers ask
    // straight after spawning, without running a frame, so the move has to happen while the object
    // is being set up.
    bool IsUnderRoot(const Korrin::Component& component) {
        return component.Owner().Parent() == &AGame::Instance()->Owner();
    }
};

// Content written before fields were renamed still reads, and the content checker finds nothing in it.
TEST_F(OlderNamesTest, ContentUnderAnOlderFieldNameReadsIntoTheField) {
    // These three must exist before the loop runs, as the cases refer to them by path. The lamps
    // give no ID, so theirs is the last part of the path: Lamps/Short answers as "Short".
    AddContent("Lamps/Tall", "!OldLamp {}");
    AddContent("Lamps/Short", "!OldLamp {}");
    AddContent("Maps/Strokes", "!Sprite {}");
    // The first string is only a label for the failure trace; the names that are really read stand
    // in each lambda's text. The lambdas capture by reference and share one running game, so what
    // a case spawns or adds is still there for the next.
    const std::vector<std::pair<std::string, std::function<bool()>>> cases{
        {"regInGlobalManager",
         [&] {
             // A manager that had registered itself would be found by the service lookup, so
             // finding none shows that the false was read.
             Component<RenamedManager>("!RenamedManager {regInGlobalManager: false}");
             return !AGame::Service<RenamedManager>();
         }},
        {"RegInGlobalManager",
         [&] {
             Component<RenamedManager>("!RenamedManager {RegInGlobalManager: false}");
             return !AGame::Service<RenamedManager>();
         }},
        {"destroyProtectionType",
         [&] {
             // Registration is switched off, so the result rests on the parent alone. The next two
             // cases give the same value under other names for the same setting.
             return IsUnderRoot(Component<RenamedManager>(
                 "!RenamedManager {RegInGlobalManager: false, destroyProtectionType: MoveUnderGlobalManager}"));
         }},
        {"onLoadAction",
         [&] {
             return IsUnderRoot(Component<RenamedManager>(
                 "!RenamedManager {RegInGlobalManager: false, onLoadAction: MoveUnderGlobalManager}"));
         }},
        {"awakeAction",
         [&] {
             return IsUnderRoot(Component<RenamedManager>(
                 "!RenamedManager {RegInGlobalManager: false, awakeAction: MoveUnderGlobalManager}"));
         }},
        {"_major",
         [&] { return LoadText<GameVersion>("!GameVersion {Version: {_major: 7}}")->GetVersion().Major() == 7; }},
        {"_minor",
         [&] { return LoadText<GameVersion>("!GameVersion {Version: {_minor: 7}}")->GetVersion().Minor() == 7; }},
        {"_patch",
         [&] { return LoadText<GameVersion>("!GameVersion {Version: {_patch: 7}}")->GetVersion().Patch() == 7; }},
        {"_build",
         [&] { return LoadText<GameVersion>("!GameVersion {Version: {_build: 7}}")->GetVersion().Build() == 7; }},
        {"_version",
         [&] { return LoadText<GameVersion>("!GameVersion {_version: {Major: 7}}")->GetVersion().Major() == 7; }},
        {"_DebugVersionFormat",
         [&] {
             // Each digit of LeadingZeros is the least width of one part: with '12', 3 stays "3"
             // and 4 becomes "04". The quotes keep the digits text in YAML. Depth 2 drops the last
             // two parts, which leaves "r3.04".
             auto& display = Component<GameVersionDisplay>(
                 "!Text {}, !GameVersionDisplay {_DebugVersionFormat: {Depth: 2, Prefix: r, LeadingZeros: '12'}}");
             display.SetVersion(Version{3, 4, 5, 6});
             return display.GetComponent<Text>()->GetText() == "r3.04";
         }},
        {"isToggled",
         [&] { return LoadText<OldLamp>("!OldLamp {Wick: {isToggled: true, Value: 4}}")->Wick.IsToggled(); }},
        {"field",
         [&] { return LoadText<OldLamp>("!OldLamp {Wick: {IsToggled: false, field: 4}}")->Wick.Value() == 4; }},
        {"_Field",
         [&] { return LoadText<OldLamp>("!OldLamp {Wick: {_IsToggled: true, _Field: 4}}")->Wick.Value() == 4; }},
        {"Field", [&] { return LoadText<OldLamp>("!OldLamp {Wick: {IsToggled: true, Field: 4}}")->Wick.IsToggled(); }},
        {"_Reference",
         [&] {
             // The toggle is checked before the reference is followed. The path resolves to the
             // lamp added at the top of the test, known by its ID "Short".
             const auto lamp = LoadText<OldLamp>("!OldLamp {Spare: {IsToggled: true, _Reference: Lamps/Short}}");
             return lamp->Spare.IsToggled() && lamp->Spare.Reference()->UniqueID() == "Short";
         }},
        {"_uniqueID", [&] { return LoadText<OldLamp>("!OldLamp {_uniqueID: brass}")->UniqueID() == "brass"; }},
        {"UniqueId", [&] { return LoadText<OldLamp>("!OldLamp {UniqueId: copper}")->UniqueID() == "copper"; }},
        {"uniqueID", [&] { return LoadText<OldLamp>("!OldLamp {uniqueID: tin}")->UniqueID() == "tin"; }},
        {"_definitions",
         [&] {
             // The Ref returned by LoadText is a temporary that ends with this statement, so the
             // list is stored by value before it is used on the next line.
             const auto lamps =
                 LoadText<OldLampProvider>("!OldLampProvider {_definitions: [Lamps/Tall]}")->Definitions();
             return lamps.front()->UniqueID() == "Tall";
         }},
        {"definitions",
         [&] {
             const auto lamps =
                 LoadText<OldLampProvider>("!OldLampProvider {definitions: [Lamps/Tall]}")->Definitions();
             return lamps.front()->UniqueID() == "Tall";
         }},
        {"_EnableContainsAllValidation",
         [&] {
             // The getter does not share the field's name: false in the text has to come back as
             // RequireAllDefinitions() being false.
             return !LoadText<OldLampProvider>("!OldLampProvider {_EnableContainsAllValidation: false}")
                         ->RequireAllDefinitions();
         }},
        {"_MinForcedDecimalDigits",
         [&] {
             // Loaded through the abstract base, while the tag in the text picks the concrete
             // formatter. The number 3 has no decimals of its own, so both zeros in "3.00" come
             // from the forced minimum of 2.
             return LoadText<ABaseNumberFormatterDefinition>(
                        "!NumberFormatterDefinition {RoundingMode: Nearest, _MinForcedDecimalDigits: 2}")
                        ->FormatValue(3) == "3.00";
         }},
        {"Key, Value",
         [&] {
             // The first pair uses the capitalised names and the second the lower-case ones, in
             // one list, so accepting one spelling must not shut out the other.
             const auto texts = LoadText<KeyedTexts>("!KeyedTexts {Pairs: [{Key: a, Value: b}, {key: c, value: d}]}");
             return texts->Pairs.size() == 2 && texts->Pairs[0].key == "a" && texts->Pairs[0].value == "b" &&
                    texts->Pairs[1].key == "c" && texts->Pairs[1].value == "d";
         }},
        {"_initialValue",
         [&] { return LoadText<IntVariable>("!IntVariable {_initialValue: 5}")->InitialValue() == 5; }},
        {"_Value (a constant's)",
         [&] {
             return LoadText<WickCount>("!WickCount {Value: 3}")->Value() == 3 &&
                    LoadText<WickCount>("!WickCount {value: 4}")->Value() == 4;
         }},
        {"m_rootTransformBackingField, m_eulerRotation, m_meshProviders, m_scaleBackingField",
         [&] {
             // A lone '#' refers to the object that holds the component, which is why
             // RootTransform() must equal the owner. It is quoted because a bare # would start a
             // YAML comment.
             auto& canvasMesh = Component<CanvasMeshRenderer>(
                 "!RectTransform {}, !CanvasMeshRenderer {m_rootTransformBackingField: '#', m_eulerRotation: [0, 90, "
                 "0], "
                 "m_meshProviders: [], m_scaleBackingField: 2}");
             return canvasMesh.RootTransform() == &canvasMesh.Owner() && canvasMesh.eulerRotation().y == 90 &&
                    canvasMesh.explicitScale() == 2;
         }},
        {"_ProgressBarView, ProgressBarView",
         [&] {
             // Builds the same bar under either field name. Progress reaches the image only
             // through the view: the controller's '#' finds the display on its own object, and the
             // display's '#' finds the image.
             const auto fillOf = [&](const std::string& name) {
                 auto& bar = Component<BasicProgressBarController>(
                     "!RectTransform {}, !Image {}, !BasicProgressBarDisplay {FillImage: '#'}, "
                     "!BasicProgressBarController {" +
                     name + ": '#'}");
                 bar.SetProgress(0.25f);
                 return bar.GetComponent<Image>()->FillAmount();
             };
             // 0.25 is exact in binary, so comparing floats with == is reliable here.
             return fillOf("_ProgressBarView") == 0.25f && fillOf("ProgressBarView") == 0.25f;
         }},
        {"ConditionSO",
         [&] {
             // Added before any call of holds, which loads it by path three times.
             AddContent("Conditions/Always", "!SharedConditionSO {Condition: !ConstantBooleanCondition {}}");
             const auto holds = [&](const std::string& name) {
                 // Evaluation passes through two assets: the outer one holds a SharedCondition,
                 // that one leads to Conditions/Always, and the constant condition in there,
                 // written without fields, gives true.
                 const std::string shared = "!SharedCondition {" + name + ": Conditions/Always}";
                 return LoadText<SharedConditionSO>("!SharedConditionSO {Condition: " + shared + "}")
                     ->Condition->Evaluate();
             };
             return holds("ConditionSO") && holds("_ConditionSO") && holds("conditionSO");
         }},
        {"Condition of a condition as requirement",
         [&] {
             // IsFalse turns round the constant condition, which gives true when written bare in
             // the case above, so a requirement that has read its condition evaluates to false.
             const auto met = [&](const std::string& name) {
                 return LoadText<SharedRequirementDefinition>(
                            "!SharedRequirementDefinition {Requirement: !ConditionAsRequirement {" + name +
                            ": !ConstantBooleanCondition {ActivationRule: IsFalse}}}")
                     ->Requirement()
                     ->Evaluate();
             };
             return !met("Condition") && !met("_Condition") && !met("condition");
         }},
        {"Entities.Adverts.HasRemoveAdsCondition",
         [&] {
             // Here the older name is that of a type, not of a field. It has to work both as a
             // YAML tag and as the $type of a JSON object.
             const auto yaml = LoadText<SharedConditionSO>(
                 "!SharedConditionSO {Condition: !Entities.Adverts.HasRemoveAdsCondition {}}");
             LoadGlobalData();
             // The target is the interface, so $type alone decides which class is created.
             const auto json = JsonDataStorageUtils::GetJsonSerializer().FromJson<Ref<ICondition>>(
                 Json::Parse(R"({"$type": "Entities.Adverts.HasRemoveAdsCondition"})"));
             return Cast<HasRemoveAdsCondition>(yaml->Condition.Get()) && Cast<HasRemoveAdsCondition>(json.Get());
         }},
        {"_presets, ID, AndroidChannelName",
         [&] {
             const auto settings = LoadText<NotificationSettings>(
                 "!NotificationSettings {_presets: [{ID: alerts, AndroidChannelName: A}]}");
             // The size is checked first because front() on an empty vector is undefined.
             return settings->Presets().size() == 1 && settings->Presets().front()._ID == "alerts" &&
                    settings->Presets().front()._AndroidChannelName == "A";
         }},
        {"Image, PaintMap, _PaintParameter, _PaintRadius",
         [&] {
             // "#Picture" names a child that the text declares only after the component using it,
             // so references must be resolved once the whole object tree exists.
             SceneObject& painted = Spawn(R"(
components: [!RectTransform {}, !PaintAnim {Image: "#Picture", PaintMap: Maps/Strokes, PaintParameter: 0.5, _PaintRadius: 0.2}]
children: [{name: Picture, components: [!RectTransform {}, !Image {}]}])");
             auto& paint = *painted.GetComponent<PaintAnim>();
             // Pointer equality with a fresh Assets::Load means that the same path gives the same
             // sprite object. The numbers are compared with float literals, since 0.2f and 0.2 are
             // not equal.
             return paint.Image() == painted.Child(0).GetComponent<Image>() &&
                    paint.PaintMap() == Assets::Load<Sprite>("Maps/Strokes") && paint.PaintParameter() == 0.5f &&
                    paint.PaintRadius() == 0.2f;
         }},
        {"_ModifierType",
         [&] {
             const auto yaml = LoadText<ValueScalingDefinition>(
                 "!ValueScalingDefinition {_ModifierType: Multiplier, Records: [{Level: 1, Scale: 2}]}");
             // Populate fills an object that exists already, unlike FromJson, which creates one.
             // The JSON gives the enum as the number 2 where the YAML spells out Multiplier.
             ValueScalingDefinition json;
             JsonDataStorageUtils::GetJsonSerializer().Populate(
                 Json::Parse(R"({"_ModifierType": 2, "Recs": [{"Lv": 1, "Scale": 2}]})"), json);
             return yaml->ScaleValue(3, 2) == 12 && json.ScalingType() == ValueScalingType::Multiplier;
         }},
        {"_WebAddress",
         [&] {
             const std::string link = "https://example.com/store";
             const auto yaml = LoadText<SimpleExternalLink>("!SimpleExternalLink {_WebAddress: '" + link + "'}");
             // The raw string stops inside the JSON value so that the link can be spliced in; the
             // last literal closes the quote and the object.
             const auto json = JsonDataStorageUtils::GetJsonSerializer().FromJson<Ref<AExternalLink>>(
                 Json::Parse(R"({"$type": "SimpleExternalLink", "_WebAddress": ")" + link + "\"}"));
             return yaml->WebAddress() == link && Cast<SimpleExternalLink>(json.Get())->WebAddress() == link;
         }},
        {"_PurchaseHandlers",
         [&] {
             // An unread name would be reported as a field the service does not have.
             Spawn("components: [!OfferManager {RegInGlobalManager: false, _PurchaseHandlers: []}]");
             Spawn("components: [!OfferManager {RegInGlobalManager: false, PurchaseControllers: []}]");
             // The verdict falls in the loop below, which requires an empty error list after every
             // case.
             return true;
         }},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the trace tells
    // which name failed.
    for (const auto& [name, reads] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(reads());
        // Taken after each case, so that an error is charged to the name that caused it.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
    // Warnings are taken but not judged: an older name may cause one and still pass.
    TakeWarnings();
}

TEST_F(OlderNamesTest, TheCurrentNameWinsOverAnOlderOne) {
    // Both orders are needed: a reader in which the last entry wins would give "then" here, and
    // one in which the first wins would give "before" on the next line.
    EXPECT_EQ(LoadText<OldLamp>("!OldLamp {UniqueID: now, uniqueID: then}")->UniqueID(), "now");
    EXPECT_EQ(LoadText<OldLamp>("!OldLamp {uniqueID: before, UniqueID: later}")->UniqueID(), "later");
}

}  // namespace
}  // namespace Korrin
