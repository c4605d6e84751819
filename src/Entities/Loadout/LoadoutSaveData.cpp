/*
 * Keeps one record for each tower under its save id, and one list of slots for each category under
 * its unique id. Lookups and changes for a single category go through InitializeCategoryIfMissing,
 * which creates the list or fits it to the category's present size. GetAllEquippedTowers reads the
 * stored lists as they are.
 */
#include "Entities/Loadout/LoadoutSaveData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Loadout/RedadSaveData.h"

namespace Entities {

REFLECT(LoadoutSaveData, APersistentSaveRoot) {
    FIELD(_redadData).Json("Towers");
    FIELD(_equippedRedadCategories).Json("EquippedRedadCategories");
}

REFLECT(LoadoutSaveDataVariable, APersistentTreeVariable) {}

// Works on its own copy, so the stored slots keep their empty places and their indexes.
static LoadoutSaveData::Towers WithoutEmptySlots(LoadoutSaveData::Towers slots) {
    std::erase(slots, nullptr);
    return slots;
}

RedadSaveData& LoadoutSaveData::GetOrCreateRedadData(const ARedadDefinition<>& redad) {
    Ref<RedadSaveData>& data = _redadData[redad.SaveID()];
    if (!data) {
        // Initialize registers only the records that exist at that time, so one created later has
        // to be registered here.
        RegisterNode(data = New<RedadSaveData>());
        SetDirty(DirtyFlag::OnEndOfFrame);
    }
    return *data;
}

LoadoutSaveData::Towers LoadoutSaveData::GetAllEquippedTowers() const {
    Towers all;
    for (const auto& [category, slots] : _equippedRedadCategories) all.insert(all.end(), slots.begin(), slots.end());
    return WithoutEmptySlots(std::move(all));
}

LoadoutSaveData::Towers LoadoutSaveData::GetEquippedTowersInCategory(const RedadCategoryDefinition& category) {
    return WithoutEmptySlots(InitializeCategoryIfMissing(category));
}

LoadoutSaveData::Towers LoadoutSaveData::GetEquippedRedadSlotsInCategory(const RedadCategoryDefinition& category) {
    return InitializeCategoryIfMissing(category);
}

void LoadoutSaveData::SetRedadEquipped(int index, ARedadDefinition<>& redad) {
    Towers& slots = InitializeCategoryIfMissing(*redad.Category());
    if (index < 0 || index >= std::ssize(slots)) return;
    const Ref<ARedadDefinition<>> tower = &redad;
    // The tower's old slot takes the occupant of the new one: in {A, B, C}, putting A at 2 gives
    // {C, B, A}. A tower without a slot simply replaces the occupant.
    if (const auto held = std::ranges::find(slots, tower); held != slots.end()) *held = slots[index];
    slots[index] = tower;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

LoadoutSaveData::Towers& LoadoutSaveData::InitializeCategoryIfMissing(const RedadCategoryDefinition& category) {
    Towers& slots = _equippedRedadCategories[category.UniqueID()];
    slots.resize(category.MaxEquipSlotCount());
    return slots;
}

void LoadoutSaveData::WriteDefaults() {
    _redadData.clear();
    _equippedRedadCategories.clear();
}

void LoadoutSaveData::Initialize() {
    RegisterNodes(_redadData.Values());
    // A tower that has left the game gives up its slot, or the next run would begin without a keep.
    for (auto& [category, slots] : _equippedRedadCategories) {
        for (Ref<ARedadDefinition<>>& slot : slots) {
            // Set to null and not erased, so the towers after it keep their slot numbers.
            if (slot && !slot->IsValid()) slot = nullptr;
        }
    }
}

void LoadoutSaveData::Dispose() {
    UnregisterNodes(_redadData.Values());
    APersistentSaveRoot::Dispose();
}

}  // namespace Entities
