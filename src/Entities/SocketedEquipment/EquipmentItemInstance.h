#pragma once

#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Korrin/Attributes/AttributeValue.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Modifiers/IModifierProvider.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"

namespace Korrin::inline Modifiers {
class ModifierManager;
}  // namespace Korrin::inline Modifiers

namespace Korrin::inline Attributes {
class AttributeDefinition;
}  // namespace Korrin::inline Attributes

namespace Korrin {
class CurrencyPocket;
class ICurrencyManager;
struct CurrencyChange;
}  // namespace Korrin

namespace Entities {

class EquipmentItemTypeDefinition;
class EquipmentSetDefinition;
class SocketedEquipmentManager;

/// How a gem stands to an item's sockets in one set.
enum class GemEquipState { NotCompatible, Equipped, Equippable, SameOrBetterEquipped };

/// Why a gem may or may not go into an item's sockets.
struct GemCompatibilityState {
    bool IsCompatibleEquipmentType = false;
    bool AlreadyEquipped = false;
    /// Another gem of its bonus, of at least its rarity.
    bool HasSameOrBetterGemEquipped = false;
    /// Another gem of its bonus, of a lower rarity: equipping replaces it.
    bool HasWorseGemEquipped = false;
    bool EquippedInAnotherEquipmentSet = false;
    bool GemSocketsFull = false;
    /// Only an equip attempt finds this out.
    bool NotInInventory = false;
    Weak<GemInstance> ConflictingGemInstance;
};

/// An item's row of sockets in one equipment set: the gems in the order they went in.
class EquipmentInstanceSocketsState final : public APersistentSaveNode {
    REFLECTED(EquipmentInstanceSocketsState);

public:
    EquipmentInstanceSocketsState() = default;
    explicit EquipmentInstanceSocketsState(Ref<EquipmentSetDefinition> set) : _EquipmentSet(std::move(set)) {}

    const Ref<EquipmentSetDefinition>& EquipmentSet() const { return _EquipmentSet; }
    const std::vector<GemInstanceReference>& EquippedGemsReferences() const { return _EquippedGemsBackingField; }
    /// References that resolve to nothing are left out; they still hold a socket until the next load cleans them.
    std::vector<Ref<GemInstance>> EquippedGems() const;

    /// Appends, without any check.
    void EquipGem(GemInstance& gem);
    /// Every reference of that id; true when there was one.
    bool UnequipGem(GemInstance& gem) { return UnequipGem(gem.InstanceID()); }
    bool UnequipGem(int gemID);

    GemEquipState DetermineGemEquipState(const GemInstance& gem) const;
    void DetermineGemCompatibility(const GemInstance& gem, GemCompatibilityState& state) const;

private:
    Ref<GemInstance> FirstOfTheSameBonus(const GemInstance& gem) const;

    Ref<EquipmentSetDefinition> _EquipmentSet;
    std::vector<GemInstanceReference> _EquippedGemsBackingField;
};

/// The hero's item of one type: its level, and its sockets in every equipment set. It provides the modifiers of the
/// gems socketed in the active set.
class EquipmentItemInstance final : public APersistentSaveNode, public IModifierProvider {
    REFLECTED(EquipmentItemInstance);

public:
    EquipmentItemInstance() = default;
    explicit EquipmentItemInstance(Ref<EquipmentItemTypeDefinition> itemType)
        : _ItemTypeDefinition(std::move(itemType)) {}

    const Ref<EquipmentItemTypeDefinition>& ItemTypeDefinition() const { return _ItemTypeDefinition; }
    void SetItemTypeDefinition(Ref<EquipmentItemTypeDefinition> itemType) { _ItemTypeDefinition = std::move(itemType); }

    int Level() const { return _Level; }
    void SetLevel(int level);
    /// Only levels above 0.
    bool TrySetLevel(int level);
    bool CanLevelUp() const;
    /// Pays the price of the next level; false, changing nothing, when the player cannot.
    bool TryLevelUp();
    bool IsLevelUpAvailable() const { return _isLevelUpAvailable; }
    void UpdateLevelUpAvailabilityState();

    /// Called by the save root when the item is loaded or made; binds to the equipment once that is up.
    void Initialize();
    void InitializeState(Weak<SocketedEquipmentManager> equipment);
    void Dispose() override;

    /// Made on first request; null for no set.
    EquipmentInstanceSocketsState* GetSocketsState(const Ref<EquipmentSetDefinition>& set);
    std::vector<Ref<GemInstance>> GetEquippedGems(const Ref<EquipmentSetDefinition>& set);
    std::vector<Ref<GemInstance>> GetEquippedGemsAcrossAllEquipmentSets() const;
    const std::vector<Ref<EquipmentInstanceSocketsState>>& SocketsStates() const {
        return _SocketsStatesPerEquipmentSet;
    }

    GemEquipState DetermineGemEquipState(const GemInstance* gem, const Ref<EquipmentSetDefinition>& set);
    GemCompatibilityState DetermineGemCompatibility(const GemInstance* gem, const Ref<EquipmentSetDefinition>& set);
    /// A refusal changes nothing; the state says why.
    bool TryEquipGem(GemInstance& gem, const Ref<EquipmentSetDefinition>& set, GemCompatibilityState& state);
    /// Returns the gem to the set's inventory.
    bool UnequipGem(GemInstance& gem, const Ref<EquipmentSetDefinition>& set);
    void EquipGem(GemInstance& gem, const Ref<EquipmentSetDefinition>& set);

    VisualBundles GetVisuals() const;
    /// At the item's own level.
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute) const;
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute, int level) const;
    /// Nothing when the item type has no such attribute, or holds it as the other kind of number.
    template <AttributeNumber T>
    std::optional<T> TryGetAttributeValue(const AttributeDefinition& attribute, int level) const {
        const std::optional<AttributeValue> value = TryGetAttributeValue(attribute, level);
        const T* typed = value ? std::get_if<T>(&*value) : nullptr;
        return typed ? std::optional(*typed) : std::nullopt;
    }
    template <AttributeNumber T>
    std::optional<T> TryGetAttributeValue(const AttributeDefinition& attribute) const {
        return TryGetAttributeValue<T>(attribute, _Level);
    }
    /// At the item's own level; 0 in place of nothing.
    template <AttributeNumber T>
    T GetAttributeValue(const AttributeDefinition& attribute) const {
        return TryGetAttributeValue<T>(attribute).value_or(T{});
    }
    /// The attributes of the item type's set.
    std::vector<Ref<AttributeDefinition>> GetAttributes() const;

    /// The gems of the active set, in socket order.
    ModifierList GetCurrentModifiers() override;

    /// The level, the sockets or the active set changed.
    Signal<> StateChanged;
    Signal<> SignalLevelUpAvailabilityChanged;

    void DispatchStateChanged();

private:
    void OnCurrencyChanged(CurrencyPocket& pocket, CurrencyChange change);
    std::vector<Ref<ABaseCurrencyDefinition>> WatchedCurrencies() const;

    Ref<EquipmentItemTypeDefinition> _ItemTypeDefinition;
    int _Level = 1;
    std::vector<Ref<EquipmentInstanceSocketsState>> _SocketsStatesPerEquipmentSet;

    OrderedMap<const EquipmentSetDefinition*, Ref<EquipmentInstanceSocketsState>> _socketsStatesCache;
    // Set when the item binds to the equipment service.
    Weak<SocketedEquipmentManager> _equipmentManager;
    Weak<ICurrencyManager> _currencyManager;
    Weak<ModifierManager> _modifierManager;
    bool _isLevelUpAvailable = false;
};

}  // namespace Entities
