/*
 * Saves the kills and claimed tiers of each enemy as nodes under one save root, keyed by the
 * enemy's id. Nodes are registered when they are loaded or made, and unregistered before the map
 * is cleared or the root disposed.
 */
#include "Entities/Base/Bestiary/BestiaryData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyDefinition.h"

namespace Entities {

REFLECT(BestiaryEntry, APersistentSaveNode) {
    FIELD(_totalKills).Json("k");
    FIELD(_claimedTiers).Json("c");
}

REFLECT(BestiaryData, APersistentSaveRoot) {
    type.JsonName("BestiaryData");
    FIELD(_entries).Json("entries");
}

REFLECT(BestiaryDataVariable, APersistentTreeVariable) {}

void BestiaryEntry::SetTotalKills(int kills) {
    _totalKills = kills;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void BestiaryEntry::SetClaimedTiers(int tiers) {
    _claimedTiers = tiers;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

BestiaryEntry& BestiaryData::GetEntry(const EnemyDefinition& enemy) {
    // An unknown id gets a null reference in the map here, which the next line fills and
    // registers.
    Ref<BestiaryEntry>& entry = _entries[enemy.UniqueID()];
    if (!entry) RegisterNode(entry = New<BestiaryEntry>());
    return *entry;
}

void BestiaryData::ClearData() {
    // Has to come before the clear, which would leave no nodes to walk.
    UnregisterNodes(_entries.Values());
    _entries.clear();
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void BestiaryData::Dispose() {
    UnregisterNodes(_entries.Values());
    APersistentSaveRoot::Dispose();
}

}  // namespace Entities
