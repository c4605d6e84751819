/*
 * Keeps the player's items, gems and per-set inventories as saved lists, with lookup tables beside
 * them that are not saved. Loading fills the lists, Initialize registers their nodes and builds
 * the tables, and CleanUp, which needs the gem table, then reconciles the inventories with the
 * gems owned. Code that adds or removes an item, gem or inventory updates list and table together,
 * because lookups by type, ID or set read the tables alone. A gem is held once in _allGems, while
 * inventories and sockets refer to it by ID, so the same gem can be socketed in one set and lie in
 * the inventory of another.
 */
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"

namespace Entities {

// The gems and the inventories, which grow with every gem the player is given, are written compactly; the forms that
// older saves wrote, a gem as an object and a reference as {"ID": n}, are still read.
REFLECT(InventoryState, APersistentSaveNode) {
    FIELD(_EquipmentSet).Json("Set");
    FIELD(_UnequippedGemsInventory).Json("gInv").ReadOnly();
    type.Property("ids", &InventoryState::PackedInventory, &InventoryState::UnpackInventory);
}

REFLECT(SocketedEquipmentSaveData, APersistentSaveRoot) {
    FIELD(_equipmentInstances).Json("EIs");
    FIELD(_allGems).Json("gs").ReadOnly();
    // Unpacking fills _allGems alone; the gems cannot be found by ID until Initialize has rebuilt
    // the tables.
    type.Property("gz", &SocketedEquipmentSaveData::PackedGems, &SocketedEquipmentSaveData::UnpackGems);
    FIELD(_inventoryStatePerEquipmentSet).Json("inv");
    FIELD(_nextUniqueId).Json("nID");
    FIELD(_activeEquipmentSet).Json("eqS");
}

REFLECT(SocketedEquipmentSaveVariable, APersistentTreeVariable) {}

// Derives the three tables from the lists, clearing each first so that no entry from an earlier
// load survives. If two entries share a key, the later one in the list wins.
void SocketedEquipmentSaveData::RebuildTables() {
    _itemsByType.clear();
    for (const Ref<EquipmentItemInstance>& item : _equipmentInstances) {
        if (item) _itemsByType[item->ItemTypeDefinition().Get()] = item;
    }
    _gemsByID.clear();
    // Null gems are dropped from the list itself, not just skipped, so later loops over _allGems
    // use each gem without a null check. The item and inventory lists may keep nulls and are
    // checked wherever they are walked.
    std::erase(_allGems, nullptr);
    for (const Ref<GemInstance>& gem : _allGems) _gemsByID[gem->InstanceID()] = gem;
    _inventoriesBySet.clear();
    for (const Ref<InventoryState>& inventory : _inventoryStatePerEquipmentSet) {
        if (inventory && inventory->EquipmentSet()) _inventoriesBySet[inventory->EquipmentSet().Get()] = inventory;
    }
}

// Every table is built before the first item is initialized: an item that binds at once, when the service is up already
// (a save read again from the cloud), reads its socketed gems through the gem table.
void SocketedEquipmentSaveData::Initialize() {
    APersistentSaveRoot::Initialize();
    RegisterNodes(_equipmentInstances);
    RegisterNodes(_allGems);
    RegisterNodes(_inventoryStatePerEquipmentSet);
    RebuildTables();
    for (const Ref<EquipmentItemInstance>& item : _equipmentInstances) {
        if (item) item->Initialize();
    }
}

// Works in two passes: the first drops references to gems no longer owned, the second completes
// the inventory of each authored set. The order matters, because the second pass keeps whatever
// references it finds and only removes repeats.
void SocketedEquipmentSaveData::CleanUp() {
    const auto isDangling = [this](const GemInstanceReference& reference) {
        return reference.GemInstanceUniqueID() < 0 || !_gemsByID.contains(reference.GemInstanceUniqueID());
    };
    for (const Ref<InventoryState>& inventory : _inventoryStatePerEquipmentSet) {
        if (!inventory) continue;
        std::vector<GemInstanceReference>& references = inventory->UnequippedGemsInventory();
        std::erase_if(references, isDangling);
        for (const Ref<EquipmentItemInstance>& item : _equipmentInstances) {
            if (!item) continue;
            EquipmentInstanceSocketsState* sockets = item->GetSocketsState(inventory->EquipmentSet());
            if (!sockets) continue;
            // A copy, because UnequipGem changes the sockets while the loop is still running.
            const std::vector<GemInstanceReference> socketed = sockets->EquippedGemsReferences();
            for (const GemInstanceReference& reference : socketed | std::views::reverse) {
                if (isDangling(reference)) sockets->UnequipGem(reference.GemInstanceUniqueID());
            }
        }
    }
    // A set authored after gems were owned would otherwise start with an empty inventory, and none of them could ever
    // go into its sockets; a reference repeated in an inventory would let one gem be equipped twice.
    for (const Ref<EquipmentSetDefinition>& set : EquipmentSetDefinitionsTranslator::Instance()->Definitions()) {
        // Makes the inventory if the set has none yet. The reference stays good while inventories
        // for further sets are added, since it points into the InventoryState object and not into
        // the list of them.
        std::vector<GemInstanceReference>& inventory = GetUnequippedGemsInventory(set);
        std::vector<GemInstanceReference> kept;
        for (const GemInstanceReference& reference : inventory) {
            if (!Holds(kept, reference)) kept.push_back(reference);
        }
        std::vector<int> socketed;
        for (const Ref<EquipmentItemInstance>& item : _equipmentInstances) {
            if (!item) continue;
            for (const GemInstanceReference& reference : item->GetSocketsState(set)->EquippedGemsReferences()) {
                socketed.push_back(reference.GemInstanceUniqueID());
            }
        }
        // With gems 1, 2 and 3 owned, an inventory of 2, 2 and gem 3 in a socket of this set, kept
        // starts as 2; gem 1 is appended, 2 is already there and 3 is skipped, which gives 2, 1.
        for (const Ref<GemInstance>& gem : _allGems) {
            const GemInstanceReference reference(gem->InstanceID());
            if (!Holds(kept, reference) && !Holds(socketed, reference.GemInstanceUniqueID())) {
                kept.push_back(reference);
            }
        }
        // An inventory that comes out unchanged is not replaced, so this pass does not cause a
        // save by itself.
        if (kept != inventory) {
            inventory = std::move(kept);
            SetDirty(DirtyFlag::OnEndOfFrame);
        }
    }
}

void SocketedEquipmentSaveData::WriteDefaults() {
    _equipmentInstances.clear();
    _allGems.clear();
    _inventoryStatePerEquipmentSet.clear();
    _itemsByType.clear();
    _gemsByID.clear();
    _inventoriesBySet.clear();
    // Restarting at 0 cannot clash with an existing ID, since the gems were cleared above. 0 is a
    // valid ID; CleanUp rejects negative ones.
    _nextUniqueId = 0;
}

void SocketedEquipmentSaveData::Dispose() {
    for (const Ref<EquipmentItemInstance>& item : _equipmentInstances) {
        if (item) item->Dispose();
    }
    UnregisterNodes(_equipmentInstances);
    UnregisterNodes(_inventoryStatePerEquipmentSet);
    UnregisterNodes(_allGems);
    _itemsByType.clear();
    _gemsByID.clear();
    _inventoriesBySet.clear();
    APersistentSaveRoot::Dispose();
}

EquipmentItemInstance& SocketedEquipmentSaveData::GetEquipmentInstance(
    const Ref<EquipmentItemTypeDefinition>& itemType) {
    if (const Ref<EquipmentItemInstance>* found = _itemsByType.Find(itemType.Get())) return **found;
    const auto item = New<EquipmentItemInstance>(itemType);
    _equipmentInstances.push_back(item);
    // Listed in the table before Initialize runs, so a request for the same type made meanwhile
    // finds this item instead of making a second one.
    _itemsByType[itemType.Get()] = item;
    RegisterNode(item);
    item->Initialize();
    return *item;
}

void SocketedEquipmentSaveData::SetActiveEquipmentSet(const Ref<EquipmentSetDefinition>& set) {
    if (set == _activeEquipmentSet) return;
    _activeEquipmentSet = set;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// A new inventory starts empty, even when gems are owned already; CleanUp is what fills it with
// them.
InventoryState* SocketedEquipmentSaveData::GetInventoryState(const Ref<EquipmentSetDefinition>& set) {
    if (!set) return nullptr;
    if (const Ref<InventoryState>* found = _inventoriesBySet.Find(set.Get())) return found->Get();
    const auto inventory = New<InventoryState>(set);
    _inventoryStatePerEquipmentSet.push_back(inventory);
    _inventoriesBySet[set.Get()] = inventory;
    RegisterNode(inventory);
    return inventory.Get();
}

std::vector<GemInstanceReference>& SocketedEquipmentSaveData::GetUnequippedGemsInventory(
    const Ref<EquipmentSetDefinition>& set) {
    // The set must not be null, as GetInventoryState has no inventory to give for it. The caller
    // gets the stored list itself and has to mark the save dirty after changing it.
    return GetInventoryState(set)->UnequippedGemsInventory();
}

GemInstance* SocketedEquipmentSaveData::TryGetGemInstance(int id) const {
    const auto found = _gemsByID.find(id);
    return found == _gemsByID.end() ? nullptr : found->second.Get();
}

int SocketedEquipmentSaveData::TakeNextUniqueID() {
    SetDirty(DirtyFlag::OnEndOfFrame);
    // With the counter at 7, this returns 7 and leaves 8. RemoveGem does not lower the counter, so
    // the ID of a removed gem is not handed out again.
    return _nextUniqueId++;
}

// The gem must not be owned yet and needs an ID of its own: nothing here looks for duplicates, and
// a repeated ID would take over the other gem's table entry.
void SocketedEquipmentSaveData::AddGem(GemInstance& gem) {
    const Ref<GemInstance> kept = &gem;
    _allGems.push_back(kept);
    _gemsByID[gem.InstanceID()] = kept;
    RegisterNode(kept);
    for (const Ref<EquipmentSetDefinition>& set : EquipmentSetDefinitionsTranslator::Instance()->Definitions()) {
        GetUnequippedGemsInventory(set).emplace_back(&gem);
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void SocketedEquipmentSaveData::AddGemToInventory(GemInstance& gem, const Ref<EquipmentSetDefinition>& set) {
    // Appended without checking whether the reference is there already, so callers add a gem only
    // to an inventory that lacks it.
    GetUnequippedGemsInventory(set).emplace_back(&gem);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

bool SocketedEquipmentSaveData::TryRemoveGemFromInventory(GemInstance& gem, const Ref<EquipmentSetDefinition>& set) {
    InventoryState* inventory = GetInventoryState(set);
    if (!inventory) return false;
    std::vector<GemInstanceReference>& references = inventory->UnequippedGemsInventory();
    // Matched by the gem's ID, and only the first match is erased.
    const auto found = std::ranges::find(references, GemInstanceReference(gem.InstanceID()));
    if (found == references.end()) return false;
    references.erase(found);
    SetDirty(DirtyFlag::OnEndOfFrame);
    return true;
}

bool SocketedEquipmentSaveData::UnequipGemFromAllEquipmentSets(GemInstance& gem) {
    bool unequipped = false;
    // Both loops walk copies, so unequipping may change the item and socket lists without breaking
    // the iteration. The |= below has no short circuit: a gem socketed in several sets is taken
    // out of each of them.
    for (const Ref<EquipmentItemInstance>& item : std::vector(_equipmentInstances)) {
        if (!item) continue;
        for (const Ref<EquipmentInstanceSocketsState>& sockets : std::vector(item->SocketsStates())) {
            if (sockets && sockets->EquipmentSet()) unequipped |= item->UnequipGem(gem, sockets->EquipmentSet());
        }
    }
    if (unequipped) SetDirty(DirtyFlag::OnEndOfFrame);
    return unequipped;
}

bool SocketedEquipmentSaveData::TryRemoveGemFromAllInventories(GemInstance& gem) {
    bool removed = false;
    // The call cannot grow the list being walked: a set listed here already has its table entry,
    // and a null set returns before an inventory would be made.
    for (const Ref<InventoryState>& inventory : _inventoryStatePerEquipmentSet) {
        if (inventory) removed |= TryRemoveGemFromInventory(gem, inventory->EquipmentSet());
    }
    return removed;
}

bool SocketedEquipmentSaveData::RemoveGem(GemInstance& gem) {
    // Keeps the gem alive until the end of the method, as the entry erased from _allGems may hold
    // the last other reference to it.
    const Ref<GemInstance> kept = &gem;
    // Sockets are emptied before the inventories, so a reference that unequipping put back into an
    // inventory would be removed too.
    UnequipGemFromAllEquipmentSets(gem);
    TryRemoveGemFromAllInventories(gem);
    _gemsByID.erase(gem.InstanceID());
    const bool owned = std::erase(_allGems, kept) > 0;
    UnregisterNode(kept);
    // Comes last, once no list, table or registration here leads to the gem. The caller should not
    // go on using it.
    gem.Dispose();
    SetDirty(DirtyFlag::OnEndOfFrame);
    return owned;
}

// One socket in any set is enough to leave a gem out: a gem socketed in set A is not returned,
// though set B's inventory still lists it. The result follows the order of _allGems.
std::vector<Ref<GemInstance>> SocketedEquipmentSaveData::GetAllUnequippedGems() const {
    std::vector<Ref<GemInstance>> socketed;
    for (const Ref<EquipmentItemInstance>& item : _equipmentInstances) {
        if (item) std::ranges::copy(item->GetEquippedGemsAcrossAllEquipmentSets(), std::back_inserter(socketed));
    }
    std::vector<Ref<GemInstance>> unequipped;
    for (const Ref<GemInstance>& gem : _allGems) {
        if (!Holds(socketed, gem)) unequipped.push_back(gem);
    }
    return unequipped;
}

// Ordered by item, in the order the items were made or loaded, and then as each item lists its
// gems for this set.
std::vector<Ref<GemInstance>> SocketedEquipmentSaveData::GetEquippedGems(const Ref<EquipmentSetDefinition>& set) const {
    std::vector<Ref<GemInstance>> gems;
    for (const Ref<EquipmentItemInstance>& item : _equipmentInstances) {
        if (item) std::ranges::copy(item->GetEquippedGems(set), std::back_inserter(gems));
    }
    return gems;
}

}  // namespace Entities
