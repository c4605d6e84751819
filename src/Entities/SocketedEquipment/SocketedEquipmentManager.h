#pragma once

#include <functional>
#include <vector>

#include "Entities/Modifiers/VariableOwners.h"
#include "Entities/Prelude.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/Core/Signals/SignalWithEOF.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Modifiers/IModifierProvider.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"
#include "Korrin/Saving/DirtyFlag.h"

namespace Korrin::inline Modifiers {
class IFloatModifier;
class ModifierManager;
}  // namespace Korrin::inline Modifiers

namespace Korrin {
class GlobalNotificationHolder;
class ICurrencyManager;
class WindowDefinition;
class WindowDetail;
}  // namespace Korrin

namespace Entities {

class BlueprintCurrencyDefinition;
class EquipmentItemInstance;
class EquipmentItemTypeDefinition;
class EquipmentSetDefinition;
class GemBonusDefinition;
class GemInstance;
class HeroSkinsManager;
class LevelUpPricingDefinition;
class RarityDefinition;
class SocketedEquipmentSaveData;
class SocketedEquipmentSaveVariable;

/// The hero's equipment: its items and gems, the active set, the level-ups and the badges. It carries hero power and
/// the current hero into battle, as the provider of the hero-power damage modifier and the hero's modifiers.
class SocketedEquipmentManager final : public ALoadableServiceManager<SocketedEquipmentManager>,
                                       public IAttributeSetHolder,
                                       public IModifierProvider,
                                       public IHeroPowerVariableOwner {
    REFLECTED(SocketedEquipmentManager);

public:
    using Prices = std::vector<CurrencyAmount>;
    using LevelOf = std::function<int(const EquipmentItemInstance&)>;
    static constexpr const char* DAMAGE_MODIFIER_ID = "SocketedEquipment";

    static std::vector<Ref<GemBonusDefinition>> AllGemBonusDefinitions();
    static std::vector<Ref<EquipmentItemTypeDefinition>> AllEquipmentTypeDefinitions();
    static std::vector<Ref<EquipmentSetDefinition>> AllEquipmentSetDefinitions();
    static std::vector<Ref<RarityDefinition>> AllRarityDefinitions();

    SocketedEquipmentSaveData& SaveData() const { return *_saveData; }
    const Ref<LevelUpPricingDefinition>& DefaultLevelUpPricingDefinition() const {
        return _DefaultLevelUpPricingDefinition;
    }
    const std::vector<Ref<BlueprintCurrencyDefinition>>& BlueprintCurrencyDefinitions() const {
        return _BlueprintCurrencyDefinitions;
    }
    const Ref<BlueprintCurrencyDefinition>& UnknownBlueprintCurrencyDefinition() const {
        return _UnknownBlueprintCurrencyDefinition;
    }
    const Ref<CurrencyDefinitionInt>& SharedUpgradeCurrency() const { return _SharedUpgradeCurrency; }
    const Ref<AttributeDefinition>& HeroPowerAttribute() const { return _HeroPowerAttribute; }
    /// What authors must give the base set, and what they may: hero power alone.
    std::vector<Ref<AttributeDefinition>> GetRequiredAttributes() const;
    std::vector<Ref<AttributeDefinition>> GetOptionalAttributes() const { return {}; }
    /// Those of the base set and of every item type's set, each once.
    std::vector<Ref<AttributeDefinition>> GetAttributes() const;
    int AvailableUpgradeCount() const { return _availableUpgradeCount; }

    // Items, sets and gems.
    const Ref<EquipmentSetDefinition>& ActiveEquipmentSet() const;
    void SetActiveEquipmentSet(const Ref<EquipmentSetDefinition>& set);
    EquipmentItemInstance& GetEquipmentByType(const Ref<EquipmentItemTypeDefinition>& itemType);
    /// The item's details, with that gem chosen first; the gem may be null. Null when no window could open.
    Ref<WindowDetail> OpenSlotDetailsWindow(EquipmentItemInstance& item, GemInstance* clickedGem);
    /// The gems in no socket of any set.
    std::vector<Ref<GemInstance>> GetAllUnequippedGems() const;
    /// The gems of that set's own inventory, in its order: those in none of its sockets, also when another set's hold
    /// them. No set, none.
    std::vector<Ref<GemInstance>> GetUnequippedGemsInventory(const Ref<EquipmentSetDefinition>& set) const;
    std::vector<Ref<GemInstance>> GetEquippedGems(const Ref<EquipmentSetDefinition>& set) const;
    GemInstance* TryGetGemInstance(int id) const;
    int TakeNextItemID();
    void AddGem(GemInstance& gem);
    void AddGemToInventory(GemInstance& gem, const Ref<EquipmentSetDefinition>& set);
    bool TryRemoveGemFromInventory(GemInstance& gem, const Ref<EquipmentSetDefinition>& set);
    bool RemoveGem(GemInstance& gem);
    bool RemoveGems(const std::vector<Ref<GemInstance>>& gems);
    /// Forgets every item and gem; the items are made again on demand, at level 1.
    void ResetInventory(DirtyFlag flag);
    /// Marks each gem that would improve the active set, and counts them on the badge.
    void CheckForBetterGem();
    /// Re-applies the equipment's modifiers, refreshes hero power and the better-gem marks, and tells the screens at
    /// the end of the frame. Everything that changes the equipment through the service runs it.
    void OnEquipmentChanged();

    // Gem generation. Every argument may be null.
    Ref<GemInstance> TryGenerateGemInstance(const Ref<RarityDefinition>& minRarity,
                                            const Ref<RarityDefinition>& maxRarity,
                                            const Ref<EquipmentItemTypeDefinition>& specificItemType,
                                            const Ref<GemBonusDefinition>& specificBonus) const;
    /// The bonuses a gem of that rarity and type may carry. Here an empty type list fits no type.
    std::vector<Ref<GemBonusDefinition>> GetSupportedGemBonuses(const Ref<RarityDefinition>& rarity,
                                                                const Ref<EquipmentItemTypeDefinition>& itemType) const;

    // Level-ups. The price of going from level L to L + 1 is the pricing at L.
    Prices GetLevelUpPricing(const EquipmentItemInstance& item) const;
    Prices GetLevelUpPricing(const EquipmentItemInstance& item, int level) const;
    void TryInsertSpecificBlueprints(Prices& prices, const Ref<EquipmentItemTypeDefinition>& itemType) const;
    /// Judged by the totals per currency, as the level-up pays them.
    bool IsLevelUpAvailable(const EquipmentItemInstance& item) const;
    /// What the player lacks of each entry, in the price list's order; false when nothing is lacking.
    bool TryGetMissingCurrenciesForUpgrade(const EquipmentItemInstance& item, Prices& missing) const;
    /// False, changing nothing, when the player cannot pay the total.
    bool TryLevelUp(EquipmentItemInstance& item, Prices& prices);
    /// The item's levels just paid for: another install's levels bought meanwhile add to them.
    void RecordLevelsBought(const EquipmentItemInstance& item, int levels) const;
    void RefreshLevelUpAvailability();
    /// The badge counts the items that can rise now.
    void UpdateLevelUpNotification();

    // Hero power.
    const IAttributeSet& GetAttributeSet() const override { return _BaseAttributeSet; }
    /// The total of the base set, every item at its level and the current hero. The level is not used.
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       std::optional<int> level = {}) const override;
    /// The same total, with each item at the level given.
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       const LevelOf& levelOf) const;
    void RefreshPower();
    /// A new current hero: its modifiers and its share of hero power.
    void OnHeroChanged();
    /// The hero-power total as a float, 0 when no source has the attribute.
    float GetHeroPowerTotal(const LevelOf& levelOf) const;
    FloatModifiableVariable& HeroPower() override { return _heroPower; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_heroPower}; }
    /// The hero-power damage modifier first, then the current hero's.
    ModifierList GetCurrentModifiers() override;

    SignalWithEOF<> EquipmentChangedSignal;  ///< Its end-of-frame listeners: once at the end of a frame with changes.
    Signal<> ActiveEquipmentSetChangedSignal;
    Signal<> EquipmentResetSignal;
    SignalWithEOF<> SignalAvailableUpgradesChanged;  ///< Its end-of-frame listeners: once at the end of a frame.

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void OnWake() override;
    void OnDestroy() override;

    void HookItems();
    void UnhookItems();
    void OnHeroPowerChanged();
    void DispatchModifiersUpdated();

    Ref<LevelUpPricingDefinition> _DefaultLevelUpPricingDefinition;
    std::vector<Ref<BlueprintCurrencyDefinition>> _BlueprintCurrencyDefinitions;
    Ref<BlueprintCurrencyDefinition> _UnknownBlueprintCurrencyDefinition;
    Ref<CurrencyDefinitionInt> _SharedUpgradeCurrency;
    Ref<WindowDefinition> _EquipmentDetailsWindowDefinition;
    Ref<SocketedEquipmentSaveVariable> _SaveVariable;
    Korrin::AttributeSet _BaseAttributeSet;
    Ref<AttributeDefinition> _HeroPowerAttribute;
    Ref<GlobalNotificationHolder> _BetterGemNotification;
    Ref<IFloatModifier> _DamageModifierTemplate;
    Ref<GlobalNotificationHolder> _UpgradeAvailableNotification;

    Ref<SocketedEquipmentSaveData> _saveData;
    // Taken while loading.
    Weak<ICurrencyManager> _currencyManager;
    Weak<ModifierManager> _modifierManager;
    Weak<HeroSkinsManager> _heroSkinsManager;
    FloatModifiableVariable _heroPower;
    int _availableUpgradeCount = 0;
    /// The hero power that the damage modifier in the battle's stats was last made with.
    std::optional<float> _damageModifierPower;
    bool _registeredWithModifiers = false;
};

}  // namespace Entities
