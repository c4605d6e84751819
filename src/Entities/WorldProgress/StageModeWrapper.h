#pragma once

#include <span>

#include "Engine/Time/TimeSpan.h"
#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"

namespace Entities {

class AStageDefinition;
class ModeSaveData;
struct StarRequirementEntry;

/// Raised on the global aggregator. Both numbers count from 1.
struct EventStarChestClaimed {
    EventStarChestClaimed(int stageNumber, int starNumber) : StageNumber(stageNumber), StarNumber(starNumber) {}

    int StageNumber = 0;
    int StarNumber = 0;
};

/// The best results and the star chests of one stage in one mode. Only a campaign stage has chests.
class StageModeWrapper final : public Object {
public:
    StageModeWrapper(int stageIndex, Ref<AStageDefinition> definition, StageDiffMode mode, Ref<ModeSaveData> saveData);

    int StageIndex() const { return _stageIndex; }
    const Ref<AStageDefinition>& Definition() const { return _definition; }
    StageDiffMode GetStageDiffMode() const { return _mode; }
    /// Null for a stage that keeps no record, such as a challenge's floor.
    const Ref<ModeSaveData>& SaveData() const { return _saveData; }

    float BestHealth() const;
    void SetBestHealth(float fraction);
    TimeSpan LongestSurvivedTime() const;
    void SetLongestSurvivedTime(TimeSpan time);

    std::span<const StarRequirementEntry> Stars() const;
    bool IsStarRewardUnlocked(int index) const;
    bool IsStarRewardClaimed(int index) const;
    void SetStarRewardClaimed(int index, bool claimed);
    /// Whether its arrival has been shown.
    bool IsStarRewardSeen(int index) const;
    void SetStarRewardSeen(int index, bool seen);
    bool IsStarRewardUnseen(int index) const { return IsStarRewardClaimable(index) && !IsStarRewardSeen(index); }
    bool IsStarRewardClaimable(int index) const { return IsStarRewardUnlocked(index) && !IsStarRewardClaimed(index); }
    bool HasUnseenStarReward() const { return AnyStar(&StageModeWrapper::IsStarRewardUnseen); }
    bool HasClaimableReward() const { return AnyStar(&StageModeWrapper::IsStarRewardClaimable); }
    bool TryClaimStarReward(int index);

private:
    bool AnyStar(bool (StageModeWrapper::*test)(int) const) const;

    int _stageIndex;
    Ref<AStageDefinition> _definition;
    StageDiffMode _mode;
    Ref<ModeSaveData> _saveData;
};

}  // namespace Entities
