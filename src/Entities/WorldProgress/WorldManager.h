#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Entities::inline Halvard {
class WorldProgressSaveData;
class WorldProgressSaveDataVariable;
}  // namespace Entities::inline Halvard

namespace Entities {

class GameSpeedDefinition;
class StageGroup;

/// Owns the player's progress through the campaign. Reach it as `AGame::Service<WorldManager>()`.
class WorldManager final : public ALoadableServiceManager<WorldManager> {
    REFLECTED(WorldManager);

public:
    using Stages = std::vector<Ref<StageInstance>>;

    const Ref<StageGroup>& GetStageGroup() const { return _StageGroup; }
    WorldProgressSaveData& SaveData() const { return *_saveData; }

    // Progress.
    /// -1 before the first victory.
    int HighestStageIndexCompleted() const;
    /// Also moves on to the stage after it, even if it is no higher than before.
    void SetHighestStageIndexCompleted(int stageIndex);
    int LostRunsCount() const;
    void SetLostRunsCount(int count);
    int TakeNextRunIndex();
    bool IsStageDiffModeUnlocked(StageDiffMode mode, int stageIndex);

    // The stage and the mode that the player has chosen.
    Ref<StageInstance> GetCurrentStage();
    void SetCurrentStage(const StageInstance& stage);
    Ref<StageInstance> TryGetNextStage();
    Ref<StageInstance> TryGetPreviousStage();
    /// Selects the mode on every stage there is so far.
    void SetStageMode(StageDiffMode mode);

    // Stages, by index. They are made on demand, and each one made gets a saved record.
    const Stages& StageInstances() const { return _stageInstances; }
    Stages UnlockedStageInstances() { return TakeStageInstances(HighestStageIndexCompleted() + 2); }
    Stages TakeStageInstances(int count);
    /// Throws for a negative index.
    Ref<StageInstance> GetOrCreateStageInstance(int stageIndex);
    /// The world's own instance of a stage that was read from a record; null if it has made none.
    Ref<StageInstance> GetInitializedInstance(const StageInstance& stage) const;
    void InitializeStageSaveData(StageInstance& stage);

    float DefaultTimeScale() const;
    float IncreasedTimeScale() const;

    StageDiffMode CurrentStageDiffMode = StageDiffMode::Normal;  ///< Not saved. Assigning it tells nobody.

    Signal<> WorldProgressChangedSignal;
    Signal<> LostCountChangedSignal;
    Signal<> CurrentStageChangedSignal;
    Signal<StageDiffMode> StageModeChangedSignal;

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The remote configuration may retune the stages before the first is built.
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;
    void EnsureStageInstanceExists(int stageIndex);
    void SetCurrentStageIndex(int stageIndex);

    Ref<StageGroup> _StageGroup;
    Ref<GameSpeedDefinition> _IncreasedTimeScale;
    Ref<WorldProgressSaveDataVariable> _SaveDataVariable;

    Ref<WorldProgressSaveData> _saveData;
    Stages _stageInstances;
};

}  // namespace Entities
