/*
 * Loads the same content twice, once under older field names and once under current ones, and
 * checks that both give the same object. Read turns a text into an asset or a scene object, and
 * EveryField writes the result out as JSON, following the objects it holds to a limited depth. The
 * two outputs are then compared as text, and the errors logged while loading are searched for
 * unknown fields. A few small classes exist to give content a place to write a parser's key or a
 * record held by value. The assets that the texts refer to must be added before the first text is
 * read.
 */
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Prelude.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/RemoteData/DataParsers.h"

namespace Entities {
namespace {

using CollectionBase = Korrin::ACollectionParser<Korrin::IRemoteDataBundle, Asset>;

/// A collection parser of nothing, for its authored key.
class KeyedParser final : public CollectionBase {
    // Content creates this class by name in two of the cases, as !KeyedParser, so it has to be a
    // complete class although nothing here calls its lookups.
    REFLECTED(KeyedParser);

public:
    // The three lookups answer with nothing, which is enough because the cases compare the
    // parser's fields and not what it finds.
    Ref<Asset> TryGetDefinition(const std::string&) const override { return {}; }
    std::vector<Ref<Asset>> GetDefinitions() const override { return {}; }
    std::optional<std::string> TryGetDefinitionKey(Asset&) const override { return {}; }
};
// Lists no field of its own. DataEntryKey and its older names are inherited from the collection
// parser, and it is that inherited description which the cases test.
REFLECT(KeyedParser, CollectionBase) {}

/// Holds the one damage record that no asset of the game carries.
class OldShot final : public Asset {
    REFLECTED(OldShot);

public:
    // Held by value and not by reference, so content writes it as a plain map without a type tag:
    // {Damage: {Cooldown: 2.5}}. The older text puts _FireCooldown in the same place.
    DamageDefinition Damage;
};
REFLECT(OldShot, Asset) {
    // Without this entry the name Damage in the text would itself be an unknown field, and the
    // names inside it would never be reached.
    FIELD(Damage);
}

/// Holds an attack as authored data may embed one.
class EmbeddedAttack final : public Asset {
    REFLECTED(EmbeddedAttack);

public:
    // Also held by value. Its case shows that a leading underscore does not mark an older name:
    // _BaseDamage is the older form of BaseDamage, while _DamageType is the current form of
    // DamageType.
    AttackInfo Attack;
};
REFLECT(EmbeddedAttack, Asset) {
    FIELD(Attack);
}

/// Every described field of an object, and of the objects that it holds a few levels down: enough to tell whether
/// content filled a field.
class EveryField final : public Writer {
public:
    // Goes by the type's description, so a field shows up in the output whether or not the text
    // mentioned it. A value that was not read therefore appears as its default and differs from
    // the other text's value.
    Json WriteFields(Instance source) override {
        // A type without a description has no fields to walk and is written as null.
        if (!source.Description) return Json();
        Json fields = Json::MakeObject();
        // The offset is applied to the owner that is handed in for the field, not to the source's
        // own address, so the owner must be the one that comes with that field.
        source.Description->ForEachField(source.Address, [&](const Engine::Field& field, void* owner) {
            // A field without a codec is left out of the output. Passing this writer on to the
            // codec is what brings held objects back to WriteObject, and so under the same depth
            // limit.
            if (field.ValueCodec)
                fields.Set(field.Name, field.ValueCodec->Write(static_cast<char*>(owner) + field.Offset, *this));
        });
        return fields;
    }
    // Null is written as null. The object that Read passes in is written by WriteFields directly
    // and does not count as a level. Below it, objects entered at depths 0, 1 and 2 are written in
    // full, and one entered at depth 3 is written as its type name alone. The limit also ends the
    // walk when objects refer to each other in a circle.
    Json WriteObject(Object* object, const Type&) override {
        if (!object || _depth > 2) return object ? Json(object->TypeName()) : Json();
        // Raised just around the walk over this object's fields, so that objects side by side in a
        // list are all written at the same depth.
        ++_depth;
        Json fields = WriteFields(object->Reflect());
        --_depth;
        // The type name goes in front of the fields, as in [name, {fields}]. Two objects of
        // different classes then differ even if their fields are equal, which matters for the case
        // that uses the short class name !FloatLvlModTmpl.
        Json described = Json::MakeArray();
        described.Append(object->TypeName());
        described.Append(std::move(fields));
        return described;
    }

private:
    // Belongs to the writer and returns to 0 after each outermost object, so one writer can go
    // through many fields in turn.
    int _depth = 0;
};

class OlderNamesTest : public Korrin::KorrinTest {
public:
    /// The fields of the first component of the object that the text spells out, or of the asset that it is.
    Json Read(const std::string& yaml) {
        // A new writer for each text, so the depth starts from zero and nothing carries over from
        // the text before.
        EveryField writer;
        // A text that starts with a type tag is an asset; the others start with components and
        // describe a scene object. The loaded object is held by a temporary that lasts until the
        // end of the statement, so it must be written out within that statement.
        if (yaml.starts_with("!")) return writer.WriteFields(LoadText<Object>(yaml)->Reflect());
        // Writes the first component alone, so a case must put the class it tests first and have
        // at least one component. Those that follow, such as a !Button or !ToggleObject, are there
        // so that a '#' reference finds something on the same object.
        const SceneObject& object = Spawn(yaml);
        return writer.WriteFields(object.Components().front()->Reflect());
    }
};

// Assets and windows authored before a field was renamed still load into it, under the name that they were written
// with, as saves and remote data do.
TEST_F(OlderNamesTest, ContentReadsEachFieldUnderItsOlderNames) {
    // Several older names may lead to one field: _PurchaseHandlers and _PurchaseControllers both
    // fill OfferHandlers, and _StageData and _LevelData both fill Config. An older name also
    // belongs to its class and has no meaning across classes. _MaxLevel becomes
    // MaxIdenticalInstances on a passive skill but MaxLoadoutLevel on a heal definition, and
    // RelativeRange is an older name on a ranged weapon's config but the current one in the global
    // attributes.
    const struct {
        // Case counts in a name. Most older names here differ by an underscore or a lower first
        // letter, but PlayScreen and NavigationDestinations are the older forms and playScreen and
        // navigationDestinations the current ones, so capitals cannot be tidied without changing
        // what the case tests.
        std::string Older;
        // Must say the same as the older text in all but the names. To add a case, give the field
        // a value other than its default where possible: with 2.5 on both sides a name that is not
        // read shows up as a difference, while an empty map may look the same either way.
        std::string Current;
    } cases[] = {
        {"components: [!GameQuestManager {_WeeklyChallengeUnlockDayVariable: !PersistentIntVariable {}}]",
         "components: [!GameQuestManager {DailyChallengeUnlockDayVariable: !PersistentIntVariable {}}]"},
        {"!WatchAdQuestDefinition {_Condition: !ConstantBooleanRequirement {}}",
         "!WatchAdQuestDefinition {AvailabilityCondition: !ConstantBooleanRequirement {}}"},
        {"components: [!GameQuestManager {_WeeklyChallengeUnlockRequirement: !SharedRequirement {}}]",
         "components: [!GameQuestManager {DailyChallengeUnlockRequirement: !SharedRequirement {}}]"},
        {"components: [!NavigatableQuestDisplayController {_VideoButton: '#'}, !VideoButton {UniqueLocationID: quest}]",
         "components: [!NavigatableQuestDisplayController {VoluntaryVideoButton: '#'}, !VideoButton {UniqueLocationID: "
         "quest}]"},
        {"components: [!RemoteConfigToggleState {RemoteConfigBoolValue: !RemoteConfigValueUpdater {remoteId: energy, "
         "remoteKeyTree: [a, b]}}]",
         "components: [!RemoteConfigToggleState {RemoteConfigBoolValue: !RemoteConfigValueUpdater {RemoteId: energy, "
         "RemoteKeyTree: [a, b]}}]"},
        {"!KeyedParser {_TitleDataKey: offers}", "!KeyedParser {DataEntryKey: offers}"},
        {"!WallSkinDefinition {Talents: [{TalentDefinition: !ModifierTalentDefinition {}, _UnlockAtStage: 2}]}",
         "!WallSkinDefinition {Talents: [{TalentDefinition: !ModifierTalentDefinition {}, UnlockAtLevel: 2}]}"},
        {"!BuildingSkinRewardGenerator {_HeroSkinDefinition: !WallSkinDefinition {}}",
         "!BuildingSkinRewardGenerator {ABaseSkinDefinition: !WallSkinDefinition {}}"},
        {"components: [!SkinTalentDisplay {_UnlockAtStageText: '#'}, !Text {}]",
         "components: [!SkinTalentDisplay {UnlockedAtLevelText: '#'}, !Text {}]"},
        {"components: [!EnemyAffinityView {_IsPositiveTOggle: '#'}, !ToggleObject {}]",
         "components: [!EnemyAffinityView {IsPositiveToggle: '#'}, !ToggleObject {}]"},
        {"components: [!RedadMaterialDisplay {_ShowTotalAmount: true}]",
         "components: [!RedadMaterialDisplay {ShowRequiredAmount: true}]"},
        {"!TieredBundleDefinition {Records: [{_Stage: 4}]}", "!TieredBundleDefinition {Records: [{Index: 4}]}"},
        {"!PeriodicOfferSelectorDefinitionProvider {Variants: [!PeriodicOfferVariant {VariantID: a, _UseCount: 3}]}",
         "!PeriodicOfferSelectorDefinitionProvider {Variants: [!PeriodicOfferVariant {VariantID: a, UsageCountLimit: "
         "3}]}"},
        {"!MainBuildingSkinDefinition {_modifiers: [!FloatSimpleModifierTemplate {Modifier: DamageModifier, Value: "
         "3}]}",
         "!MainBuildingSkinDefinition {Modifiers: [!FloatSimpleModifierTemplate {Modifier: DamageModifier, Value: "
         "3}]}"},
        {"!KeyedParser {TitleDataKey: offers}", "!KeyedParser {DataEntryKey: offers}"},
        {"!OfferDefinitionProvider {Variants: [!PeriodicSaleVariant {VariantID: s, _VisualOverride: {}}]}",
         "!OfferDefinitionProvider {Variants: [!PeriodicSaleVariant {VariantID: s, VisualBundleOverride: {}}]}"},
        {"!WatchAdQuestDefinition {NavigationDestinations: [!ScreenNavigationDestination {Screen: Tests/Screen}]}",
         "!WatchAdQuestDefinition {navigationDestinations: [!ScreenNavigationDestination {Screen: Tests/Screen}]}"},
        {"!NotificationSetupDefinition {_NotificationPresetsByPriority: [{}]}",
         "!NotificationSetupDefinition {Presets: [{}]}"},
        {"!NotificationSettings {_presets: [{ID: main}]}", "!NotificationSettings {Presets: [{ID: main}]}"},
        {"components: [!MobileNotificationsImplementation {AndroidImplementation: {_settings: Tests/Notify}}]",
         "components: [!MobileNotificationsImplementation {AndroidImplementation: {Settings: Tests/Notify}}]"},
        {"components: [!OfferManager {_PurchaseHandlers: ['#']}, !FreeCurrencyOfferHandler {}]",
         "components: [!OfferManager {OfferHandlers: ['#']}, !FreeCurrencyOfferHandler {}]"},
        {"components: [!OfferManager {_PurchaseControllers: ['#']}, !FreeCurrencyOfferHandler {}]",
         "components: [!OfferManager {OfferHandlers: ['#']}, !FreeCurrencyOfferHandler {}]"},
        {"components: [!MobileNotificationsImplementation {_androidImplementation: {}, iosImplementation: {}}]",
         "components: [!MobileNotificationsImplementation {AndroidImplementation: {}, IOSImplementation: {}}]"},
        {"components: [!MediationInterstitialAds {_ADUnitId: unit-1, _IosId: unit-2}]",
         "components: [!MediationInterstitialAds {AndroidIdObsolete: unit-1, IosIdObsolete: unit-2}]"},
        {"components: [!MediationAdverts {_InitializeOnStart: true}]",
         "components: [!MediationAdverts {InitializeOnLoad: true}]"},
        {"components: [!MediationBannerAds {_AndroidId: unit-1, IosId: unit-2}]",
         "components: [!MediationBannerAds {AndroidIdObsolete: unit-1, IosIdObsolete: unit-2}]"},
        {"components: [!OfferWallManager {_allowAsyncCreditUpdates: true}]",
         "components: [!OfferWallManager {AllowAsyncCreditUpdates: true}]"},
        {"components: [!OpenOfferWallButton {_toggleableBehaviour: '#', _button: '#'}, !Button {}, !ToggleObject {}]",
         "components: [!OpenOfferWallButton {ToggleableBehaviour: '#', Button: '#'}, !Button {}, !ToggleObject {}]"},
        {"components: [!VideoButton {uniqueLocationID: shop, button: '#'}, !Button {}]",
         "components: [!VideoButton {UniqueLocationID: shop, Button: '#'}, !Button {}]"},
        {"!WordGenerator {_chanceThresholdForAllUpper: 0.1, chanceThresholdForFirstLower: 0.2, GeneratorRules: "
         "[{ChanceToUseThisRule: 3, WordGeneratorTokenUnits: [{ChanceToBeUsed: 0.25, RandomGenerationSets: "
         "!SyllableSet "
         "{TokenIdentifier: start}}], _chanceToPutSymbolsBetweenParts: 0.5, specialSymbols: [-]}]}",
         "!WordGenerator {ChanceThresholdForAllUpper: 0.1, ChanceThresholdForFirstLower: 0.2, GeneratorRules: "
         "[{Frequency: 3, Units: [{ChanceToUse: 0.25, GenerationSet: !SyllableSet {Identifier: start}}], "
         "ChanceSeparateWithSymbols: 0.5, SpecialSymbols: [-]}]}"},
        {"!MultiGenerationSet {Subsets: [{ChanceToBeUsed: 2}]}", "!MultiGenerationSet {Subsets: [{Frequency: 2}]}"},
        // The framework's core, the units and skills, the views and the interface's toolkit.
        {"components: [!CheatsSearchBarController {_NumberSpinner: '#'}, !TextField {}]",
         "components: [!CheatsSearchBarController {InputField: '#'}, !TextField {}]"},
        {"!PassiveModifierSkillDefinition {analyticsID: moss, _MaxInstances: 2}",
         "!PassiveModifierSkillDefinition {AnalyticsID: moss, MaxIdenticalInstances: 2}"},
        {"!PassiveModifierSkillDefinition {_MaxLevel: 4, _Template: !ApplyEffectToPlayerBehaviour {}}",
         "!PassiveModifierSkillDefinition {MaxIdenticalInstances: 4, BehaviourTemplate: !ApplyEffectToPlayerBehaviour "
         "{}}"},
        {"!UpgradeRedadSkillDefinition {_IncreasesTierTo: 2}",
         "!UpgradeRedadSkillDefinition {IncreasesRedadTierTo: 2}"},
        {"!SpawnNewRedadSkillDefinition {_StartingRarity: Tests/Rare}",
         "!SpawnNewRedadSkillDefinition {Rarity: Tests/Rare}"},
        {"!InstantActionSkillDefinition {StartingRarity: Tests/Rare}",
         "!InstantActionSkillDefinition {Rarity: Tests/Rare}"},
        {"components: [!SkillChoicePurchaseController {_AdWatchOverlayToggle: '#'}, !ToggleObject {}]",
         "components: [!SkillChoicePurchaseController {AdConfirmOverlayToggle: '#'}, !ToggleObject {}]"},
        {"!OldShot {Damage: {_FireCooldown: 2.5}}", "!OldShot {Damage: {Cooldown: 2.5}}"},
        {"!TutorialStepList {Steps: [{OnEnter: [!RequestForcedSkillChoiceTutorialAction {ForcedSkillRequest: "
         "!ForcedSkillDefinitionRequest {_Cooldown: 2}}]}]}",
         "!TutorialStepList {Steps: [{OnEnter: [!RequestForcedSkillChoiceTutorialAction {ForcedSkillRequest: "
         "!ForcedSkillDefinitionRequest {ActivationDelay: 2}}]}]}"},
        {"!HealRedadDefinition {_MaxLevel: 7, _LevelOverrides: [{Level: 2}], _StageData: {HealPercentage: 3}}",
         "!HealRedadDefinition {MaxLoadoutLevel: 7, LoadoutLevelOverrides: [{Level: 2}], Config: {HealPercentage: 3}}"},
        {"!HealRedadDefinition {_LevelData: {HealPercentage: 3}}",
         "!HealRedadDefinition {Config: {HealPercentage: 3}}"},
        {"components: [!IntroAnimationController {PlayScreen: Tests/Screen}]",
         "components: [!IntroAnimationController {playScreen: Tests/Screen}]"},
        {"!GlobalAttributes {_Duration: Tests/Stat, _Range: Tests/Stat, _SplashDamageRadiusMultiplier: Tests/Stat, "
         "_SplashDamageMultiplier: Tests/Stat, _DotDamage: Tests/Stat}",
         "!GlobalAttributes {AttackDuration: Tests/Stat, RelativeRange: Tests/Stat, SplashRadiusMultiplier: "
         "Tests/Stat, "
         "SplashDamageValue: Tests/Stat, DotDamagePerSecond: Tests/Stat}"},
        {"!PassiveModifierSkillDefinition {Modifiers: [!FloatLevelableModifierTemplate {_Formatter: Tests/Percent}]}",
         "!PassiveModifierSkillDefinition {Modifiers: [!FloatLevelableModifierTemplate {DefaultFormatter: "
         "Tests/Percent}]}"},
        {"!PassiveModifierSkillDefinition {Modifiers: [!FloatLevelableModifierTemplate {modType: Multiplier, "
         "levelData: [{level: 2, increment: 3}]}]}",
         "!PassiveModifierSkillDefinition {Modifiers: [!FloatLevelableModifierTemplate {Type: Multiplier, "
         "LevelData: [{Level: 2, Increment: 3}]}]}"},
        {"!PassiveModifierSkillDefinition {Modifiers: [!FloatLvlModTmpl {Type: Multiplier}, !IntLvlModTmpl {}]}",
         "!PassiveModifierSkillDefinition {Modifiers: [!FloatLevelableModifierTemplate {Type: Multiplier}, "
         "!IntLevelableModifierTemplate {}]}"},
        {"components: [!BaseTimerController {_timerID: chest}]", "components: [!BaseTimerController {TimerID: chest}]"},
        {"components: [!PresetTimerController {timerID: chest}]",
         "components: [!PresetTimerController {TimerID: chest}]"},
        {"components: [!TimerView {_baseTimerController: '#'}, !BaseTimerController {}]",
         "components: [!TimerView {BaseTimerController: '#'}, !BaseTimerController {}]"},
        {"components: [!ViewCanvasGroupBehaviour {_interactable: false, _blocksRaycasts: false, _linkType: Manual}]",
         "components: [!ViewCanvasGroupBehaviour {Interactable: false, BlocksRaycasts: false, LinkType: Manual}]"},
        {"components: [!ScreenRootParentViewBehaviour {linkType: Manual}]",
         "components: [!ScreenRootParentViewBehaviour {LinkType: Manual}]"},
        {"components: [!ParentViewBehaviour {_manualChildViewBehaviours: [], _linkType: Manual}]",
         "components: [!ParentViewBehaviour {ManualChildViewBehaviours: [], LinkType: Manual}]"},
        {"components: [!MultiStatePresetBehaviour {currentState: A, _statePresets: [{StateID: A}]}]",
         "components: [!MultiStatePresetBehaviour {CurrentState: A, StatePresets: [{StateID: A}]}]"},
        {"components: [!MultiStatePresetBehaviour {StatePresets: [{StateID: '', ObjectPresets: [{_target: '#'}]}]}]",
         "components: [!MultiStatePresetBehaviour {StatePresets: [{StateID: '', ObjectPresets: [{Target: '#'}]}]}]"},
        {"components: [!MultiStateObjectBehaviour {statePresets: [{stateID: A, targets: ['#']}], CurrentState: A}]",
         "components: [!MultiStateObjectBehaviour {StatePresets: [{StateID: A, Targets: ['#']}], CurrentState: A}]"},
        {"components: [!ToggleBehaviour {TargetComponent: '#'}]",
         "components: [!ToggleBehaviour {TargetBehaviour: '#'}]"},
        {"components: [!ToggleByBoolVariable {VariableToggle: Tests/Flag, ToggleableBehaviour: '#'}, !ToggleObject {}]",
         "components: [!ToggleByBoolVariable {Variable: Tests/Flag, ToggleableBehaviour: '#'}, !ToggleObject {}]"},
        {"components: [!ToggleState {_objectToggleStatePreset: [{Target: '#'}]}]",
         "components: [!ToggleState {ObjectToggleStatePreset: [{Target: '#'}]}]"},
        {"components: [!ToggleState {ObjectToggleStatePreset: [{_target: '#'}]}]",
         "components: [!ToggleState {ObjectToggleStatePreset: [{Target: '#'}]}]"},
        {"components: [!ToggleObjectState {objectToggleStatePreset: {Target: '#'}}]",
         "components: [!ToggleObjectState {ObjectToggleStatePreset: {Target: '#'}}]"},
        {"components: [!BasicProgressBarController {ProgressBarView: '#'}, !BasicProgressBarDisplay {}]",
         "components: [!BasicProgressBarController {ProgressBarDisplay: '#'}, !BasicProgressBarDisplay {}]"},
        {"components: [!AnimatedProgressBarController {_ProgressBarView: '#'}, !BasicProgressBarDisplay {}]",
         "components: [!AnimatedProgressBarController {ProgressBarDisplay: '#'}, !BasicProgressBarDisplay {}]"},
        // The towers' reach, as it was authored before guns and beams kept it under names of their own.
        {"!RangedWeaponRedadDefinition {Config: {RangeAreaType: Rectangle, RelativeRange: 0.6, RelativeMinimalRange: "
         "0.1}}",
         "!RangedWeaponRedadDefinition {Config: {WeaponRangeAreaType: Rectangle, WeaponRelativeRange: 0.6, "
         "WeaponRelativeMinimalRange: 0.1}}"},
        {"!EmbeddedAttack {Attack: {_BaseDamage: 5, _DamageVariability: 0.1, DamageType: Tests/Fire}}",
         "!EmbeddedAttack {Attack: {BaseDamage: 5, DamageVariability: 0.1, _DamageType: Tests/Fire}}"},
        {"!RangedWeaponRedadDefinition {Config: {_TargetFilter: !ClosestEnemyResolver {}}}",
         "!RangedWeaponRedadDefinition {Config: {TargetResolver: !ClosestEnemyResolver {}}}"},
        {"!TrackingLaserWeaponRedadDefinition {Config: {RangeAreaType: Rectangle, RelativeMinimalRange: 0.1}}",
         "!TrackingLaserWeaponRedadDefinition {Config: {WeaponRangeAreaType: Rectangle, WeaponRelativeMinimalRange: "
         "0.1}}"},
    };
    // The cases name these assets by path, so they are added before any text is loaded. Their
    // types have to suit the fields that refer to them: Tests/Stat, for example, is an attribute
    // because the global attributes expect one. Their own contents do not matter and stay empty.
    AddContent("Tests/Rare", "!RarityDefinition {}");
    AddContent("Tests/Percent", "!NumberFormatterDefinition {}");
    AddContent("Tests/Stat", "!AttributeDefinition {}");
    AddContent("Tests/Flag", "!BoolVariable {}");
    AddContent("Tests/Screen", "!ScreenDefinition {}");
    AddContent("Tests/Fire", "!DamageTypeDefinition {}");
    AddContent("Tests/Notify", "!NotificationSettings {}");
    // One list serves assets and scene objects alike, since Read tells them apart by how the text
    // begins.
    for (const auto& one : cases) {
        const Json older = Read(one.Older);
        const Json current = Read(one.Current);
        // Both texts make an object of the same class, and its fields are walked in the order of
        // the description, so equal objects give equal text. Equality alone would not be enough:
        // if neither name were known, both sides would keep the default and still match. The
        // search for unknown fields in the logged errors covers that case. The older text is
        // printed on failure, because it identifies the case.
        EXPECT_EQ(older.Dump(), current.Dump()) << one.Older;
        // What the cases leave out of what their classes require is no matter here.
        EXPECT_THAT(TakeErrors(), testing::Not(testing::Contains(testing::HasSubstr("has no field")))) << one.Older;
    }
}

}  // namespace
}  // namespace Entities
