/*
 * Maps the tower's saved progress to its JSON keys and gives the setters one shared step that
 * announces the change and marks the node dirty.
 */
#include "Entities/Loadout/RedadSaveData.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(RedadSaveData, APersistentSaveNode) {
    FIELD(_MaterialCount).Json("MaterialCount");
    FIELD(_CurrentLoadoutLevel).Json("CurrentLevel").Alias("_CurrentLevel");
    FIELD(_MaxSeenStage).Json("MaxSeenStage");
    FIELD(_IsNew).Json("IsNew");
}

// Setters store first, so listeners already read the new value; setting an equal value signals
// too.
void RedadSaveData::OnChanged() {
    StateChanged.Dispatch();
    SetDirty(DirtyFlag::OnEndOfFrame);
}

}  // namespace Entities
