/*
 * Keeps talent levels as save nodes by talent id, created on first request and marked dirty when
 * they change.
 */
#include "Entities/Talents/TalentsSaveData.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(TalentSaveData, APersistentSaveNode) {
    FIELD(_Level).Json("Lv");
}

REFLECT(TalentsSaveDataRoot, APersistentSaveRoot) {
    FIELD(_talents).Json("Talents");
}

REFLECT(TalentsSaveDataVariable, APersistentTreeVariable) {}

void TalentSaveData::SetLevel(int level) {
    // Stored as given; Level() clamps on reading, so 1200 reads as 999.
    _Level = level;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

TalentSaveData& TalentsSaveDataRoot::GetOrCreateTalentData(const std::string& talentID) {
    // An unknown id gets an empty entry here, filled below, so later requests return the same
    // node.
    Ref<TalentSaveData>& data = _talents[talentID];
    if (!data) {
        RegisterNode(data = New<TalentSaveData>());
        SetDirty(DirtyFlag::OnEndOfFrame);
    }
    return *data;
}

void TalentsSaveDataRoot::Dispose() {
    UnregisterNodes(_talents.Values());
    APersistentSaveRoot::Dispose();
}

}  // namespace Entities
