/*
 * Answers what a kind of tower is worth, costs and does at a given tier and roster level. Tier
 * data and perks come from described fields, while the roster level, materials and seen flags live
 * in a saved record that Initialize binds; most roster accessors dereference that record, so
 * Initialize has to run before them. Perks pass through one filtered and sorted list, from which
 * attributes, hit modifiers, modifiers and behaviours are derived anew on each call. The
 * attachment config is the exception: it is shared, and a request for a tier writes into it.
 */
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadSaveData.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Loadout/Views/LoadoutController.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"
#include "Korrin/Utils/GlobalLayerMask.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Entities {

REFLECT_STRUCT(RedadTierData<>) {
    FIELD(_Template);
    FIELD(_Visual);
    FIELD(_AttributeMultipliers);
}

REFLECT_STRUCT(AttributeMultiplierRecord) {
    FIELD(_Attribute);
    FIELD(_Multiplier);
}

REFLECT(ARedadDefinition<>, AAnalyticsDefinition) {
    // Hooks CheckTiers into the type's content check, which reports a tier list whose length
    // differs from the maximum tier.
    type.Check(&ARedadDefinition<>::CheckTiers);
    FIELD(_Category);
    FIELD(_Visual);
    FIELD(_MaxTier);
    FIELD(_TierData);
    FIELD(_AttributeSet);
    FIELD(_DisplayedAttributes);
    FIELD(_DamageType);
    FIELD(_TargetLayerMasks);
    FIELD(_BasePower);
    FIELD(_PowerPerLevel);
    FIELD(_MaxLoadoutLevel).Json("maxLevel").Alias("_MaxLevel");
    FIELD(_LoadoutLeveledModifiers);
    FIELD(_LoadoutLevelOverrides).Alias("_LevelOverrides");
    FIELD(_UpgradePricing).Json("upgradePricing");
    FIELD(_UpgradeSkills).Json("upgradeSkills").Replace();
}

LayerMask ARedadDefinition<>::TargetLayerMask() const {
    LayerMask all;
    for (const Ref<GlobalLayerMask>& mask : _TargetLayerMasks) all = all | mask->Mask();
    return all;
}

RedadType ARedadDefinition<>::GetRedadType() const {
    return Cast<WeaponConfig>(BaseConfig()) ? RedadType::Offensive : RedadType::Defensive;
}

// Tiers.

Ref<RedadInstance> ARedadDefinition<>::CreateInstance(int tier) {
    return New<RedadInstance>(this, tier);
}

const RedadTierData<>* ARedadDefinition<>::TryGetTierData(int tier) const {
    // Tiers count from 1 and the list from 0. Both limits apply: with a maximum of 3 but two
    // entries, tier 3 gives null, and so does tier 0.
    return tier >= 1 && tier <= _MaxTier && tier <= std::ssize(_TierData) ? &_TierData[tier - 1] : nullptr;
}

RedadController* ARedadDefinition<>::GetTemplate(int tier, const TemplateVisualID* visualID) const {
    const RedadTierData<>* data = TryGetTierData(tier);
    if (!data) return nullptr;
    // Each step towards the cell's look may come up empty: no visual id, no preset, no entry for
    // the id, or an object without the controller. Any of these leads to the tier's own template.
    const auto* variants = visualID ? data->Visual().TryGetPreset<TemplateVisualPreset>() : nullptr;
    const Ref<SceneObject>* variant = variants ? variants->TryGetPresetValue(*visualID) : nullptr;
    RedadController* controller = variant && *variant ? (*variant)->GetComponent<RedadController>() : nullptr;
    return controller ? controller : data->Template().Get();
}

VisualBundles ARedadDefinition<>::GetVisuals(int tier) const {
    VisualBundles visuals{&_Visual};
    if (_DamageType) visuals.push_back(&_DamageType->Visual());
    // A tier without data borrows the visuals of the last one, so tier 5 of 3 shows those of tier
    // 3. If the last has no data either, the tier adds nothing.
    if (const RedadTierData<>* data = TryGetTierData(TryGetTierData(tier) ? tier : _MaxTier)) {
        visuals.push_back(&data->Visual());
    }
    return visuals;
}

AttachmentConfig* ARedadDefinition<>::TryGetAttachmentConfig(int tier) {
    const RedadTierData<>* data = TryGetTierData(tier);
    AttachmentConfig* config = BaseConfig();
    if (!data || !config) return nullptr;
    // The config is shared by all tiers, so its runtime hit modifiers are set again on each
    // request, from the perks of the current roster level.
    if (auto* weapon = Cast<WeaponConfig>(config)) weapon->SetRuntimeHitModifiers(GetRuntimeHitModifiers());
    return &AttachmentConfigExtensions::ApplyAttributes(*config, GetAttributes(), CurrentLoadoutLevel(),
                                                        data->AttributeMultipliers());
}

void ARedadDefinition<>::CheckTiers(ContentCheck& check) const {
    // A tower without a config is let off, since it yields no attachment config for any tier.
    if (BaseConfig() && std::ssize(_TierData) != _MaxTier) check.Report("TierData needs one entry for each tier");
}

// The roster.

void ARedadDefinition<>::Initialize(RedadSaveData& data) {
    // Bound first, because the roster level reads as 1 until there is a record, and whoever is
    // told of this tower below may ask for it.
    _saveData = &data;
    const Ref<RedadUnlockingConfig>& unlocking = RedadDefinitionsTranslator::Instance()->UnlockingConfig();
    // Stays empty when there is no unlocking config or it names no level for this tower;
    // IsUnlocked reads that as unlocked.
    UnlockProfileLevel = unlocking ? unlocking->TryGetProfileLevelForRedad(*this) : std::nullopt;
    for (const Ref<ASkillDefinition>& skill : _UpgradeSkills) {
        if (auto* upgrade = Cast<UpgradeRedadSkillDefinition>(skill.Get())) upgrade->AddSupportedTower(*this);
    }
    if (_Category) _Category->AddTower(*this);
    // Comes last, when the record is bound and GetCurrentModifiers can go by the saved level.
    AGame::Service<ModifierManager>()->AddProvider(this);
}

RedadSaveData& ARedadDefinition<>::SaveData() const {
    return *_saveData;
}

Signal<>& ARedadDefinition<>::StateChanged() const {
    return _saveData->StateChanged;
}

bool ARedadDefinition<>::IsUnlocked() const {
    // No level, or level 1, needs no profile at all. Past this line the optional holds a value of
    // 2 or more, which the dereference below relies on.
    if (UnlockProfileLevel.value_or(1) < 2) return true;
    const Weak<ILevelableProfileManager> profile = AGame::Service<ILevelableProfileManager>();
    return profile && profile->Level() >= *UnlockProfileLevel;
}

// Asked of the loadout screen: without one, no card shows a tower as equipped.
bool ARedadDefinition<>::IsEquipped() const {
    const Weak<LoadoutController> loadout = AGame::TryGetService<LoadoutController>();
    return loadout && loadout->IsRedadEquipped(*this);
}

int ARedadDefinition<>::GetItemPower(int tier) const {
    const float grown =
        static_cast<float>(_BasePower) * (1 + _PowerPerLevel * static_cast<float>(CurrentLoadoutLevel() - 1));
    // Rounded before the tier's factor is applied, and the factor uses integer division, so it
    // rises at every even tier. A base of 10 with a share of 0.25 at level 3 gives 15: tier 1
    // yields 15, tiers 2 and 3 yield 30.
    return Math::RoundToInt(grown) * (tier / 2 + 1);
}

int ARedadDefinition<>::CurrentLoadoutLevel() const {
    // The saved level is clamped on reading, so a record beyond the maximum counts as the maximum
    // here while the record itself stays as it was. Before Initialize the level is 1, which lets
    // attributes and power be asked for without a record.
    return _saveData ? Math::Clamp(_saveData->CurrentLoadoutLevel(), 1, _MaxLoadoutLevel) : 1;
}

void ARedadDefinition<>::SetCurrentLoadoutLevel(int level) {
    _saveData->SetCurrentLoadoutLevel(level);
}

int ARedadDefinition<>::MaterialCount() const {
    return _saveData->MaterialCount();
}

void ARedadDefinition<>::SetMaterialCount(int count) {
    _saveData->SetMaterialCount(count);
    // Told after the count is stored, so that a manager which asks for it gets the new one.
    if (const Weak<LoadoutManager> loadout = AGame::Service<LoadoutManager>()) loadout->OnRedadMaterialsChanged(*this);
}

int ARedadDefinition<>::MaxSeenStage() const {
    return _saveData->MaxSeenStage();
}

void ARedadDefinition<>::SetMaxSeenStage(int tier) {
    _saveData->SetMaxSeenStage(tier);
}

bool ARedadDefinition<>::IsNew() const {
    return _saveData->IsNew();
}

void ARedadDefinition<>::SetIsNew(bool isNew) {
    _saveData->SetIsNew(isNew);
}

// Upgrades.

RedadUpgradePrice ARedadDefinition<>::GetUpgradePrice(int level) {
    // The materials are paired with this tower, as each tower is upgraded with its own.
    return {_UpgradePricing->GetPrice(level), {this, _UpgradePricing->GetMaterialPrice(level)}};
}

RedadUpgradePrice ARedadDefinition<>::GetNextUpgradePrice() {
    // Prices are looked up by the level being left, so a tower at level 4 pays the price of level
    // 4 to reach 5.
    return GetUpgradePrice(CurrentLoadoutLevel());
}

bool ARedadDefinition<>::HasEnoughCurrencyForNextUpgrade() {
    // Checked before any price is asked for, since the last level has no next one. The material
    // test below does the same for callers that use it alone.
    if (IsAtMaxLoadoutLevel()) return true;
    return HasEnoughMaterialForNextUpgrade() &&
           AGame::Service<ICurrencyManager>()->HasEnoughCurrency(GetNextUpgradePrice().Price);
}

bool ARedadDefinition<>::HasEnoughMaterialForNextUpgrade() {
    return IsAtMaxLoadoutLevel() || MaterialCount() >= GetNextUpgradePrice().Materials.Value();
}

// Perks.

std::vector<const RedadLevelOverrides*> ARedadDefinition<>::PerksUpTo(std::optional<int> level) const {
    const int limit = level.value_or(CurrentLoadoutLevel());
    std::vector<const RedadLevelOverrides*> perks;
    for (const RedadLevelOverrides& perk : _LoadoutLevelOverrides) {
        // The pointers lead into the tower's own list of perks, so they hold only as long as that
        // list is not changed.
        if (perk.Level() <= limit) perks.push_back(&perk);
    }
    // Later perks override earlier ones, so they have to be in level order. A stable sort keeps
    // perks of the same level in the order they are listed, which makes the last listed win.
    std::ranges::stable_sort(perks, {}, &RedadLevelOverrides::Level);
    return perks;
}

std::optional<RedadLevelOverridesAggregated> ARedadDefinition<>::TryGetOverridesForLevel(
    std::optional<int> level) const {
    RedadLevelOverridesAggregated overrides;
    for (const RedadLevelOverrides* perk : PerksUpTo(level)) overrides.Apply(*perk);
    // Perks that add up to nothing are reported as none, so callers need a single test for both
    // cases.
    if (overrides.IsEmpty()) return std::nullopt;
    return overrides;
}

AttributeFields ARedadDefinition<>::GetAttributes(std::optional<int> level) const {
    OrderedMap<AttributeDefinition*, Ref<IAttributeField>> fields;
    const auto add = [&fields](const Korrin::AttributeSet& set) {
        for (const Ref<IAttributeField>& field : set.Attributes()) {
            // Assigning to a key that is already there replaces the field but not its place. If
            // the tower lists damage and then range, and a perk overrides damage, the result is
            // the perk's damage and then the tower's range.
            if (field) fields[field->Definition().Get()] = field;
        }
    };
    add(_AttributeSet);
    for (const RedadLevelOverrides* perk : PerksUpTo(level)) add(perk->AttributeOverrides());
    return fields.Values();
}

std::optional<AttributeValue> ARedadDefinition<>::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                       std::optional<int> level) const {
    const int at = level.value_or(CurrentLoadoutLevel());
    // Only a level passed in can fail this, because the roster level is already clamped to the
    // same range.
    if (at < 1 || at > _MaxLoadoutLevel) return std::nullopt;
    // A perk's field first, else the first of the tower's own.
    if (const auto perks = TryGetOverridesForLevel(at)) {
        for (const Ref<IAttributeField>& field : perks->AttributeOverrides) {
            if (field->Definition() == &attribute) return field->GetValue(at);
        }
    }
    const IAttributeField* own = _AttributeSet.FindField(&attribute);
    return own ? std::optional(own->GetValue(at)) : std::nullopt;
}

HitModifierList ARedadDefinition<>::GetBaseHitModifiers() const {
    const auto* weapon = Cast<WeaponConfig>(BaseConfig());
    return weapon ? weapon->BaseHitModifiers() : HitModifierList();
}

HitModifierList ARedadDefinition<>::GetRuntimeHitModifiers(std::optional<int> level) const {
    const auto perks = TryGetOverridesForLevel(level);
    // Without perks the base list is returned as it is; with them, the aggregate decides how its
    // own are merged into that list.
    return perks ? perks->MergeHitModifiersInto(GetBaseHitModifiers()) : GetBaseHitModifiers();
}

ModifierList ARedadDefinition<>::GetCurrentModifiers() {
    ModifierList modifiers;
    const auto perks = TryGetOverridesForLevel();
    if (!perks) return modifiers;
    for (const Ref<ISimpleModifierTemplate>& perk : perks->ModifierOverrides) {
        // The source id carries a prefix here and none in GetLoadoutLevelModifiers, so the two
        // sets stay distinguishable. The constraint is built from this tower.
        modifiers.push_back(
            perk->GetModifier("Redad_" + UniqueID(), New<SpecificPlayerRedadModifierConstraint>(this), nullptr));
    }
    return modifiers;
}

ModifierList ARedadDefinition<>::GetLoadoutLevelModifiers(int level) {
    ModifierList modifiers;
    for (const Ref<ILevelableModifierTemplate>& leveled : _LoadoutLeveledModifiers) {
        // Empty entries are skipped, so the result may be shorter than the described list.
        if (!leveled) continue;
        modifiers.push_back(
            leveled->GetModifier(UniqueID(), level, New<SpecificPlayerRedadModifierConstraint>(this), nullptr));
    }
    return modifiers;
}

std::vector<Ref<IModBehaviourInstance>> ARedadDefinition<>::GetModBehaviours(std::optional<int> level) {
    std::vector<Ref<IModBehaviourInstance>> instances;
    // Without a level this goes by the current roster level, and no perks means an empty list.
    const auto perks = TryGetOverridesForLevel(level);
    if (!perks) return instances;
    for (const Ref<IModBehaviourTemplate>& behaviour : perks->BehaviourOverrides) {
        instances.push_back(behaviour->GenerateInstance(*this));
    }
    return instances;
}

}  // namespace Entities
