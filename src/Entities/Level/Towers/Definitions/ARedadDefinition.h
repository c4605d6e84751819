#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Layers.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Level/Towers/Definitions/RedadLevelOverrides.h"
#include "Entities/ModBehaviours/IModBehaviour.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Korrin {
inline namespace Utils {
class GlobalLayerMask;
}  // namespace Utils
class TemplateVisualID;
}  // namespace Korrin

namespace Entities {

class DamageTypeDefinition;
class RedadCategoryDefinition;
class RedadController;
class RedadInstance;
class RedadSaveData;
class RedadUpgradePricingDefinition;
struct RedadUpgradePrice;

/// Whether a tower carries a weapon or a utility.
enum class RedadType { Offensive, Defensive };

template <class TConfig = void>
struct RedadTierData;

/// One of the steps by which a tower grows inside a run. RedadTierData<TConfig> may carry a config of its own, which
/// nothing reads: one config serves every tier.
template <>
struct RedadTierData<void> {
    REFLECTED_STRUCT(RedadTierData);

public:
    const Ref<RedadController>& Template() const { return _Template; }
    /// May hold other templates, by the visual ids of cells.
    const VisualPresetDefinedBundle& Visual() const { return _Visual; }
    const std::vector<AttributeMultiplier>& AttributeMultipliers() const { return _AttributeMultipliers; }

private:
    Ref<RedadController> _Template;
    VisualPresetDefinedBundle _Visual;
    std::vector<AttributeMultiplier> _AttributeMultipliers;
};

/// A tier with a config of its own, as older data may hold it.
template <class TConfig>
struct RedadTierData : RedadTierData<> {
    REFLECTED_STRUCT_TEMPLATE(RedadTierData, RedadTierData<>) { FIELD(_Config); }

    const Ref<TConfig>& Config() const { return _Config; }

private:
    Ref<TConfig> _Config;
};

/// The shape of an attribute multiplier, which content may hold and nothing reads.
struct AttributeMultiplierRecord {
    REFLECTED_STRUCT(AttributeMultiplierRecord);

public:
    const Ref<AttributeDefinition>& Attribute() const { return _Attribute; }
    float Multiplier() const { return _Multiplier; }

private:
    Ref<AttributeDefinition> _Attribute;
    float _Multiplier = 1;
};

/// A kind of tower. Its tier rises inside a run, and multiplies its attributes; its roster ("loadout") level rises
/// between runs, and scales them and unlocks perks. Where a level is optional, the roster level stands in for it.
/// ARedadDefinition<> is any tower; ARedadDefinition<TConfig> one whose attachment takes a TConfig.
template <>
class ARedadDefinition<void> : public AAnalyticsDefinition,
                               public IAttributeSetHolder,
                               public IModifierProvider,
                               public virtual IModBehaviourDefinition {
    REFLECTED(ARedadDefinition);

public:
    const std::string& UniqueID() const override { return AAnalyticsDefinition::UniqueID(); }
    const Ref<RedadCategoryDefinition>& Category() const { return _Category; }
    const Ref<DamageTypeDefinition>& DamageType() const { return _DamageType; }
    const VisualPresetBundle& Visual() const { return _Visual; }
    const std::vector<Ref<AttributeDefinition>>& DisplayedAttributes() const { return _DisplayedAttributes; }
    const std::vector<Ref<ASkillDefinition>>& UpgradeSkills() const { return _UpgradeSkills; }
    const std::vector<Ref<GlobalLayerMask>>& TargetLayerMasks() const { return _TargetLayerMasks; }
    /// All of them in one.
    LayerMask TargetLayerMask() const;
    virtual RedadType GetRedadType() const;

    // Tiers, from 1. One that has no data gives null.
    int MaxTier() const { return _MaxTier; }
    Ref<RedadInstance> CreateInstance(int tier = 1);
    const RedadTierData<>* TryGetTierData(int tier) const;
    /// The template of the cell's look, when the tier has one for it; else the tier's own.
    virtual RedadController* GetTemplate(int tier, const TemplateVisualID* visualID = nullptr) const;
    /// Its own, its damage type's, and the tier's or else the last tier's.
    virtual VisualBundles GetVisuals(int tier) const;
    /// The one config, rewritten for that tier and the roster level.
    AttachmentConfig* TryGetAttachmentConfig(int tier);
    /// The base power, grown by its share for each roster level past the first, times the tier's factor.
    int GetItemPower(int tier) const;

    // The roster.
    /// Binds the saved record, and joins its category and the modifier manager.
    void Initialize(RedadSaveData& data);
    /// Once it has been initialized.
    RedadSaveData& SaveData() const;
    Signal<>& StateChanged() const;
    virtual bool IsUnlocked() const;
    /// Whether a slot holds it, as the loadout screen tells; false while no loadout screen is up.
    bool IsEquipped() const;
    int CurrentLoadoutLevel() const;
    void SetCurrentLoadoutLevel(int level);
    int MaxLoadoutLevel() const { return _MaxLoadoutLevel; }
    bool IsAtMaxLoadoutLevel() const { return CurrentLoadoutLevel() >= _MaxLoadoutLevel; }
    int MaterialCount() const;
    void SetMaterialCount(int count);
    int MaxSeenStage() const;
    void SetMaxSeenStage(int tier);
    bool IsNew() const;
    void SetIsNew(bool isNew);

    // Upgrades. At the last level there is always enough.
    /// From that level to the next.
    RedadUpgradePrice GetUpgradePrice(int level);
    RedadUpgradePrice GetNextUpgradePrice();
    bool HasEnoughCurrencyForNextUpgrade();
    bool HasEnoughMaterialForNextUpgrade();

    // Perks.
    const std::vector<RedadLevelOverrides>& LoadoutLevelOverrides() const { return _LoadoutLevelOverrides; }
    /// The perks up to that level, or the tower's own, merged in a new aggregate. Nothing below the first perk.
    std::optional<RedadLevelOverridesAggregated> TryGetOverridesForLevel(std::optional<int> level = {}) const;
    const IAttributeSet& GetAttributeSet() const override { return _AttributeSet; }
    /// A field that a perk replaces keeps its place.
    AttributeFields GetAttributes(std::optional<int> level = {}) const;
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       std::optional<int> level = {}) const override;
    HitModifierList GetBaseHitModifiers() const;
    HitModifierList GetRuntimeHitModifiers(std::optional<int> level = {}) const;
    /// Those of its perks.
    ModifierList GetCurrentModifiers() override;
    ModifierList GetLoadoutLevelModifiers(int level);
    /// New instances.
    std::vector<Ref<IModBehaviourInstance>> GetModBehaviours(std::optional<int> level = {});

    std::optional<int> UnlockProfileLevel;

protected:
    /// May be null.
    virtual AttachmentConfig* BaseConfig() const = 0;

private:
    std::vector<const RedadLevelOverrides*> PerksUpTo(std::optional<int> level) const;
    void CheckTiers(ContentCheck& check) const;

    Ref<RedadCategoryDefinition> _Category;
    VisualPresetBundle _Visual;
    int _MaxTier = 3;
    std::vector<RedadTierData<>> _TierData;
    Korrin::AttributeSet _AttributeSet;
    std::vector<Ref<AttributeDefinition>> _DisplayedAttributes;
    Ref<DamageTypeDefinition> _DamageType;
    std::vector<Ref<GlobalLayerMask>> _TargetLayerMasks;
    int _BasePower = 0;
    /// Of the base power, added by each roster level past the first, so that an upgrade shows in the power.
    float _PowerPerLevel = 0;
    int _MaxLoadoutLevel = 20;
    std::vector<Ref<ILevelableModifierTemplate>> _LoadoutLeveledModifiers;
    std::vector<RedadLevelOverrides> _LoadoutLevelOverrides;
    Ref<RedadUpgradePricingDefinition> _UpgradePricing;
    std::vector<Ref<ASkillDefinition>> _UpgradeSkills;

    Ref<RedadSaveData> _saveData;
};

/// A tower whose attachment takes a TConfig.
template <class TConfig>
class ARedadDefinition : public ARedadDefinition<> {
    REFLECTED_TEMPLATE(ARedadDefinition, ARedadDefinition<>) {
        FIELD(_Config).Json("config").Alias("_StageData").Alias("_LevelData");
    }

protected:
    AttachmentConfig* BaseConfig() const final { return _Config.Get(); }

private:
    Ref<TConfig> _Config;
};

}  // namespace Entities
