/*
 * Keeps the player's progress in a save record and builds stage instances as they are asked for.
 * The instances form a list without gaps in which position equals stage index, so they are only
 * ever appended. Setters write the record before they dispatch, so listeners read the new value.
 * LoadRoutine must run before progress is read or changed; LostRunsCount alone answers 0 until
 * then.
 */
#include "Entities/WorldProgress/WorldManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/GameSpeedDefinition.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageGroup.h"
#include "Entities/WorldProgress/WorldProgressSaveData.h"
#include "Korrin/RemoteData/RemoteDataManager.h"

namespace Entities {

REFLECT(WorldManager, ALoadableServiceManager) {
    FIELD(_StageGroup).Required();
    FIELD(_IncreasedTimeScale).Required();
    FIELD(_SaveDataVariable).Required();
}

Task<> WorldManager::LoadRoutine(ProgressCallback) {
    _saveData = &_SaveDataVariable->Data();
    // Matched by the pop in OnDestroy, which is skipped if loading never got this far.
    _saveData->PushReferenceCount();
    // Before the first victory this is -1 + 1 = 0, so a new player has the first stage.
    EnsureStageInstanceExists(HighestStageIndexCompleted() + 1);
    co_return;
}

void WorldManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<RemoteDataManager>();
}

void WorldManager::OnDestroy() {
    if (_saveData) _saveData->PopReferenceCount();
    ALoadableServiceManager::OnDestroy();
}

int WorldManager::HighestStageIndexCompleted() const {
    return _saveData->HighestCompletedStageIndex();
}

void WorldManager::SetHighestStageIndexCompleted(int stageIndex) {
    _saveData->SetHighestCompletedStageIndex(stageIndex);
    EnsureStageInstanceExists(stageIndex + 1);
    // Sent before the current stage changes, so the carousel has a card for the next stage when
    // asked to jump to it. Completing stage 2 first lists stages 0 to 3, then makes 3 current.
    WorldProgressChangedSignal.Dispatch();
    SetCurrentStageIndex(stageIndex + 1);
}

int WorldManager::LostRunsCount() const {
    return _saveData ? _saveData->LostRunsCount() : 0;
}

void WorldManager::SetLostRunsCount(int count) {
    _saveData->SetLostRunsCount(count);
    LostCountChangedSignal.Dispatch();
}

int WorldManager::TakeNextRunIndex() {
    return _saveData->TakeNextRunIndex();
}

bool WorldManager::IsStageDiffModeUnlocked(StageDiffMode mode, int stageIndex) {
    // With stage 2 the highest completed, stages up to 3 are open.
    if (mode != StageDiffMode::Hard) return stageIndex <= HighestStageIndexCompleted() + 1;
    // Hard mode has a threshold of its own for each stage, and asking makes the stage if it does
    // not exist.
    return HighestStageIndexCompleted() >= GetOrCreateStageInstance(stageIndex)->StageIndexCompletedToUnlockHardMode();
}

Ref<StageInstance> WorldManager::GetCurrentStage() {
    return GetOrCreateStageInstance(_saveData->CurrentStageIndex());
}

void WorldManager::SetCurrentStage(const StageInstance& stage) {
    SetCurrentStageIndex(stage.StageIndex());
}

void WorldManager::SetCurrentStageIndex(int stageIndex) {
    _saveData->SetCurrentStageIndex(stageIndex);
    CurrentStageChangedSignal.Dispatch();
}

Ref<StageInstance> WorldManager::TryGetNextStage() {
    // Makes the stage if need be, even one the player has not unlocked.
    return GetOrCreateStageInstance(_saveData->CurrentStageIndex() + 1);
}

Ref<StageInstance> WorldManager::TryGetPreviousStage() {
    const int current = _saveData->CurrentStageIndex();
    return current > 0 ? GetOrCreateStageInstance(current - 1) : nullptr;
}

void WorldManager::SetStageMode(StageDiffMode mode) {
    // The exchange stores the new mode and compares the old one, so choosing the same mode again
    // touches no stage and tells nobody.
    if (std::exchange(CurrentStageDiffMode, mode) == mode) return;
    // A copy, since a listener may ask for a stage that has yet to be made.
    for (const Ref<StageInstance>& stage : Stages(_stageInstances)) stage->SetSelectedDiffMode(mode);
    // Sent last, so listeners find the mode already set on the stages made so far.
    StageModeChangedSignal.Dispatch(mode);
}

WorldManager::Stages WorldManager::TakeStageInstances(int count) {
    EnsureStageInstanceExists(count - 1);
    // A count of 4 gives stages 0 to 3. For zero or less nothing is made above, and the clamp
    // keeps the end from falling before the beginning, so the list is empty.
    return {_stageInstances.begin(), _stageInstances.begin() + std::max(count, 0)};
}

Ref<StageInstance> WorldManager::GetOrCreateStageInstance(int stageIndex) {
    EnsureStageInstanceExists(stageIndex);
    // A negative index makes nothing above and becomes a huge unsigned one here, which at()
    // rejects.
    return _stageInstances.at(stageIndex);
}

Ref<StageInstance> WorldManager::GetInitializedInstance(const StageInstance& stage) const {
    const int index = stage.StageIndex();
    return index >= 0 && index < std::ssize(_stageInstances) ? _stageInstances[index] : nullptr;
}

void WorldManager::InitializeStageSaveData(StageInstance& stage) {
    stage.SetSaveData(_saveData->GetOrCreateStageSaveData(stage));
}

void WorldManager::EnsureStageInstanceExists(int stageIndex) {
    // Starts at the first missing index: with two stages made, a request for 4 builds 2, 3 and 4.
    for (auto index = static_cast<int>(_stageInstances.size()); index <= stageIndex; ++index) {
        const auto stage = New<StageInstance>(_StageGroup->GetStageDefinition(index), index);
        // Done before the stage joins the list, so no listed stage lacks its record.
        InitializeStageSaveData(*stage);
        _stageInstances.push_back(stage);
    }
}

float WorldManager::DefaultTimeScale() const {
    return _IncreasedTimeScale->GetDefaultSpeed();
}

float WorldManager::IncreasedTimeScale() const {
    return _IncreasedTimeScale->GetAfterCompletionSpeed();
}

}  // namespace Entities
