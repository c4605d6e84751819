/*
 * Joins a stage's definition and index with its save data, and builds one wrapper for each
 * difficulty mode on first request.
 */
#include "Entities/WorldProgress/StageInstance.h"

#include "Engine/Core/HashOf.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/WorldProgressSaveData.h"

namespace Entities {

REFLECT(StageInstance, Object) {
    FIELD(_definition).Json("Definition");
    FIELD(_stageIndex).Json("StageIndex");
}

size_t StageInstance::GetHashCode() const {
    // The selected mode and save data stay out of the hash, so changing them does not alter it.
    return HashOf(_definition.Get(), _stageIndex);
}

void StageInstance::SetSaveData(StageSaveData& saveData) {
    if (_saveData.Get() == &saveData) return;
    _saveData = &saveData;
    // The wrappers were built with records of the previous save data, so they must be rebuilt.
    _modeInstances.clear();
}

void StageInstance::SetSelectedDiffMode(StageDiffMode mode) {
    // The new mode is stored before the signal goes out, so listeners already read it.
    if (std::exchange(_selectedDiffMode, mode) != mode) SelectedDiffModeChanged.Dispatch();
}

Ref<StageModeWrapper> StageInstance::GetModeInstance(StageDiffMode mode) {
    Ref<StageModeWrapper>& instance = _modeInstances[mode];
    if (!instance) {
        // Without save data the wrapper gets a null record, and is kept until SetSaveData clears
        // it.
        ModeSaveData* record = _saveData ? &_saveData->GetModeSaveData(mode) : nullptr;
        instance = New<StageModeWrapper>(_stageIndex, _definition, mode, record);
    }
    return instance;
}

bool StageInstance::HasUnseenStarRewardInMode(StageDiffMode mode) {
    return GetModeInstance(mode)->HasUnseenStarReward();
}

bool StageInstance::HasUnseenStarRewardInAnyMode() {
    return HasUnseenStarRewardInMode(StageDiffMode::Normal) || HasUnseenStarRewardInMode(StageDiffMode::Hard);
}

}  // namespace Entities
