#pragma once

#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

class EquipmentItemInstance;
class EquipmentItemTypeDefinition;
class EquipmentSetDefinition;

/// The gems of one equipment set that are in none of its sockets.
class InventoryState final : public APersistentSaveNode {
    REFLECTED(InventoryState);

public:
    InventoryState() = default;
    explicit InventoryState(Ref<EquipmentSetDefinition> set) : _EquipmentSet(std::move(set)) {}

    const Ref<EquipmentSetDefinition>& EquipmentSet() const { return _EquipmentSet; }
    std::vector<GemInstanceReference>& UnequippedGemsInventory() { return _UnequippedGemsInventory; }
    bool Contains(int gemID) const { return Holds(_UnequippedGemsInventory, GemInstanceReference(gemID)); }

private:
    std::string PackedInventory() const { return GemInstanceReference::Pack(_UnequippedGemsInventory); }
    void UnpackInventory(std::string packed) { _UnequippedGemsInventory = GemInstanceReference::Unpack(packed); }

    Ref<EquipmentSetDefinition> _EquipmentSet;
    std::vector<GemInstanceReference> _UnequippedGemsInventory;
};

/// Everything the hero wears: the items, every gem the player owns (each once), each set's inventory, the gem-id
/// counter and the active set. In every set that has an inventory, each gem is in that inventory or in one socket.
class SocketedEquipmentSaveData final : public APersistentSaveRoot {
    REFLECTED(SocketedEquipmentSaveData);

public:
    void Initialize() override;
    /// Drops references to gems that are gone, and gives every authored set a reference to each gem it lacks.
    void CleanUp();
    void WriteDefaults() override;
    void Dispose() override;

    /// Made at level 1 when missing.
    EquipmentItemInstance& GetEquipmentInstance(const Ref<EquipmentItemTypeDefinition>& itemType);
    const std::vector<Ref<EquipmentItemInstance>>& GetAllEquipmentInstances() const { return _equipmentInstances; }
    const std::vector<Ref<GemInstance>>& AllGems() const { return _allGems; }

    const Ref<EquipmentSetDefinition>& ActiveEquipmentSet() const { return _activeEquipmentSet; }
    void SetActiveEquipmentSet(const Ref<EquipmentSetDefinition>& set);

    /// Made on first request; null for no set.
    InventoryState* GetInventoryState(const Ref<EquipmentSetDefinition>& set);
    std::vector<GemInstanceReference>& GetUnequippedGemsInventory(const Ref<EquipmentSetDefinition>& set);
    GemInstance* TryGetGemInstance(int id) const;
    int TakeNextUniqueID();

    /// Into every set's inventory.
    void AddGem(GemInstance& gem);
    void AddGemToInventory(GemInstance& gem, const Ref<EquipmentSetDefinition>& set);
    bool TryRemoveGemFromInventory(GemInstance& gem, const Ref<EquipmentSetDefinition>& set);
    bool UnequipGemFromAllEquipmentSets(GemInstance& gem);
    bool TryRemoveGemFromAllInventories(GemInstance& gem);
    /// Out of every socket and inventory first; true when the gem was owned.
    bool RemoveGem(GemInstance& gem);

    std::vector<Ref<GemInstance>> GetAllUnequippedGems() const;
    std::vector<Ref<GemInstance>> GetEquippedGems(const Ref<EquipmentSetDefinition>& set) const;

private:
    void RebuildTables();
    GemTable PackedGems() const { return GemTable::Pack(_allGems); }
    void UnpackGems(GemTable table) { _allGems = table.Unpack(); }

    std::vector<Ref<EquipmentItemInstance>> _equipmentInstances;
    std::vector<Ref<GemInstance>> _allGems;
    std::vector<Ref<InventoryState>> _inventoryStatePerEquipmentSet;
    int _nextUniqueId = 0;
    Ref<EquipmentSetDefinition> _activeEquipmentSet;

    OrderedMap<const EquipmentItemTypeDefinition*, Ref<EquipmentItemInstance>> _itemsByType;
    std::unordered_map<int, Weak<GemInstance>> _gemsByID;
    OrderedMap<const EquipmentSetDefinition*, Ref<InventoryState>> _inventoriesBySet;
};

/// Where the equipment is saved.
class SocketedEquipmentSaveVariable final : public APersistentTreeVariable<SocketedEquipmentSaveData> {
    REFLECTED(SocketedEquipmentSaveVariable);
};

}  // namespace Entities
