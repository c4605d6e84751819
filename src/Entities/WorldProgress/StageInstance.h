#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"

namespace Entities {

class AStageDefinition;
class StageModeWrapper;
class StageSaveData;

/// One place in the campaign: a stage's definition, at an index, with the player's record of it.
class StageInstance final : public Object {
    REFLECTED(StageInstance);

public:
    StageInstance() = default;
    StageInstance(Ref<AStageDefinition> definition, int stageIndex)
        : _definition(std::move(definition)), _stageIndex(stageIndex) {}

    const Ref<AStageDefinition>& Definition() const { return _definition; }
    int StageIndex() const { return _stageIndex; }
    int StageNumber() const { return _stageIndex + 1; }
    int StageIndexCompletedToUnlockHardMode() const { return _stageIndex + 2; }

    /// Null until the world has attached one.
    const Ref<StageSaveData>& SaveData() const { return _saveData; }
    void SetSaveData(StageSaveData& saveData);

    StageDiffMode SelectedDiffMode() const { return _selectedDiffMode; }
    void SetSelectedDiffMode(StageDiffMode mode);

    Ref<StageModeWrapper> GetModeInstance(StageDiffMode mode);
    bool HasUnseenStarRewardInMode(StageDiffMode mode);
    bool HasUnseenStarRewardInAnyMode();

    bool operator==(const StageInstance& other) const {
        return _definition == other._definition && _stageIndex == other._stageIndex;
    }
    /// Agrees with ==: the definition and the index.
    size_t GetHashCode() const;
    /// By index; any stage comes after none.
    int CompareTo(const StageInstance* other) const { return other ? _stageIndex - other->_stageIndex : 1; }

    Signal<> SelectedDiffModeChanged;

private:
    Ref<AStageDefinition> _definition;
    int _stageIndex = 0;
    Ref<StageSaveData> _saveData;
    OrderedMap<StageDiffMode, Ref<StageModeWrapper>> _modeInstances;
    StageDiffMode _selectedDiffMode = StageDiffMode::Normal;
};

}  // namespace Entities
