#pragma once

#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

class StageInstance;

/// The player's best in one stage and mode, and which of its star chests have been seen and claimed.
class ModeSaveData final : public APersistentSaveNode {
    REFLECTED(ModeSaveData);

public:
    /// The share of the base's health that was left in the best victory.
    float BestHealth() const { return _bestHealth; }
    void SetBestHealth(float fraction);
    int LostCount() const { return _lostCount; }
    void SetLostCount(int count);
    TimeSpan LongestSurvivedTime() const { return _longestSurvivedTime; }
    void SetLongestSurvivedTime(TimeSpan time);

    bool IsRewardClaimed(int index) const { return GetFlag(_claimedRewardStates, index); }
    void SetRewardClaimed(int index, bool claimed) { SetFlag(_claimedRewardStates, index, claimed); }
    bool IsRewardSeen(int index) const { return GetFlag(_seenRewardStates, index); }
    void SetRewardSeen(int index, bool seen) { SetFlag(_seenRewardStates, index, seen); }

private:
    friend class StageSaveData;

    static bool GetFlag(const std::vector<bool>& flags, int index);
    void SetFlag(std::vector<bool>& flags, int index, bool value);

    float _bestHealth = 0;
    int _lostCount = 0;
    std::vector<bool> _claimedRewardStates;
    std::vector<bool> _seenRewardStates;
    UTimeSpan _longestSurvivedTime;
};

/// The records of one stage, by mode.
class StageSaveData final : public APersistentSaveNode {
    REFLECTED(StageSaveData);

public:
    /// Made when it is first asked for.
    ModeSaveData& GetModeSaveData(StageDiffMode mode);

    void OnRegistered() override { RegisterNodes(_modeData.Values()); }
    void OnUnregistered() override { UnregisterNodes(_modeData.Values()); }

private:
    template <class T>
    static void ReadIntoNormalMode(TypeBuilder<StageSaveData>& type, const char* jsonName, T ModeSaveData::* field);

    OrderedMap<StageDiffMode, Ref<ModeSaveData>> _modeData;
};

}  // namespace Entities

namespace Entities::inline Halvard {

/// How far the player has come in the campaign. Change it through the WorldManager, which tells everybody.
class WorldProgressSaveData final : public APersistentSaveRoot {
    REFLECTED(WorldProgressSaveData);

public:
    int CurrentStageIndex() const { return _currentStageIndex; }
    void SetCurrentStageIndex(int index) { Store(_currentStageIndex, index); }
    /// -1 before the first victory.
    int HighestCompletedStageIndex() const { return _highestCompletedStageIndex; }
    void SetHighestCompletedStageIndex(int index) { Store(_highestCompletedStageIndex, index); }
    int LostRunsCount() const { return _lostRunsCount; }
    void SetLostRunsCount(int count) { Store(_lostRunsCount, count); }
    int LastUsedSpeedIndex() const { return _lastUsedSpeedIndex; }
    void SetLastUsedSpeedIndex(int index) { Store(_lastUsedSpeedIndex, index); }
    int TakeNextRunIndex();

    Ref<StageSaveData> TryGetStageSaveData(int stageIndex) const { return _stageSaveData.GetOr(stageIndex); }
    StageSaveData& GetOrCreateStageSaveData(const StageInstance& stage);

    void WriteDefaults() override;
    void Initialize() override;

private:
    void Store(int& field, int value);

    int _currentStageIndex = 0;
    int _highestCompletedStageIndex = -1;
    int _nextRunIndex = 0;
    OrderedMap<int, Ref<StageSaveData>> _stageSaveData;
    int _lastUsedSpeedIndex = 0;
    int _lostRunsCount = 0;
};

/// Where the campaign is saved.
class WorldProgressSaveDataVariable final : public APersistentTreeVariable<WorldProgressSaveData> {
    REFLECTED(WorldProgressSaveDataVariable);
};

}  // namespace Entities::inline Halvard
