/*
 * Works out how well the player has done in one stage and mode, and which star chests that has
 * earned. Results and chest flags live in the save record, while the chests and their health
 * requirements come from the stage definition; nothing is cached here, so a query sees the current
 * values. Whether a star is unlocked is derived from the best health, but claimed and seen are
 * stored flags.
 */
#include "Entities/WorldProgress/StageModeWrapper.h"

#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/Rewards/Chests/ChestRewardInstance.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/WorldProgressSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"

namespace Entities {

StageModeWrapper::StageModeWrapper(int stageIndex, Ref<AStageDefinition> definition, StageDiffMode mode,
                                   Ref<ModeSaveData> saveData)
    : _stageIndex(stageIndex), _definition(std::move(definition)), _mode(mode), _saveData(std::move(saveData)) {}

float StageModeWrapper::BestHealth() const {
    return _saveData ? _saveData->BestHealth() : 0;
}

void StageModeWrapper::SetBestHealth(float fraction) {
    // Writing needs a record, whereas reading without one gives zero.
    _saveData->SetBestHealth(fraction);
}

TimeSpan StageModeWrapper::LongestSurvivedTime() const {
    return _saveData ? _saveData->LongestSurvivedTime() : TimeSpan();
}

void StageModeWrapper::SetLongestSurvivedTime(TimeSpan time) {
    _saveData->SetLongestSurvivedTime(time);
}

std::span<const StarRequirementEntry> StageModeWrapper::Stars() const {
    const auto* stage = Cast<CampaignStageDefinition>(_definition.Get());
    // Other kinds of stage, and a mode without requirements, give an empty span, so that every
    // index is out of range in IsStarRewardUnlocked.
    if (!stage || !stage->GetStarChestRequirements(_mode)) return {};
    return stage->GetStarChestRequirements(_mode)->Entries();
}

// With a requirement of 0.5, a best health of 0.5 unlocks the star and 0.49 does not.
bool StageModeWrapper::IsStarRewardUnlocked(int index) const {
    const std::span<const StarRequirementEntry> stars = Stars();
    if (index < 0 || index >= std::ssize(stars)) return false;
    // No health at all means that the stage has never been won.
    return BestHealth() > 0 && BestHealth() >= stars[index]._HealthFractionRequirement;
}

bool StageModeWrapper::IsStarRewardClaimed(int index) const {
    return _saveData && _saveData->IsRewardClaimed(index);
}

void StageModeWrapper::SetStarRewardClaimed(int index, bool claimed) {
    _saveData->SetRewardClaimed(index, claimed);
}

bool StageModeWrapper::IsStarRewardSeen(int index) const {
    return _saveData && _saveData->IsRewardSeen(index);
}

void StageModeWrapper::SetStarRewardSeen(int index, bool seen) {
    _saveData->SetRewardSeen(index, seen);
}

// The star is marked only after the claimer has accepted the chest, so a refused claim can be
// tried again. Without a save record the best health is 0, nothing is claimable, and the write
// below is not reached.
bool StageModeWrapper::TryClaimStarReward(int index) {
    if (!IsStarRewardClaimable(index)) return false;
    const auto chest = New<ChestRewardInstance>(Stars()[index]._ChestDefinition, 1);
    if (!AGame::Service<IGlobalRewardClaimer>()->TryClaim(*chest, nullptr)) return false;
    SetStarRewardClaimed(index, true);
    AGame::GlobalEventAggregator().Trigger(EventStarChestClaimed{_stageIndex + 1, index + 1});
    return true;
}

bool StageModeWrapper::AnyStar(bool (StageModeWrapper::*test)(int) const) const {
    for (int index = 0; index < std::ssize(Stars()); ++index) {
        if ((this->*test)(index)) return true;
    }
    return false;
}

}  // namespace Entities
