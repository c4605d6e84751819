#include "Entities/Loadout/RedadSaveData.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(RedadSaveData, APersistentSaveNode) {
    FIELD(_materialCount).Json("MaterialCount");
    FIELD(_currentLoadoutLevel).Json("CurrentLevel");
    FIELD(_maxSeenStage).Json("MaxSeenStage");
    FIELD(_isNew).Json("IsNew");
}

void RedadSaveData::OnChanged() {
    SetDirty(DirtyFlag::OnEndOfFrame);
    StateChanged.Dispatch();
}

}  // namespace Entities
