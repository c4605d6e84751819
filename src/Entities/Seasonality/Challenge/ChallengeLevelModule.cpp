/*
 * Tracks a player's stage in a seasonal challenge and pays checkpoint rewards. Two records share
 * the state: the module's save data holds the current stage and the count of rewards claimed, and
 * the persistent data holds the highest stage and the checkpoint from which a starting season
 * resumes. After an attempt, MoveAfterAttempt picks the new stage, TrySetCurrentStage keeps it
 * from falling below the checkpoint, and SetCurrentStageIndex writes both records and announces
 * the change. Claiming compares the claimed count with the checkpoint of the current stage.
 */
#include "Entities/Seasonality/Challenge/ChallengeLevelModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/Flow/DifficultyScaling.h"
#include "Entities/Level/Mutators/LevelMutators.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/WorldProgress/StageGroup.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"

namespace Entities {

REFLECT(ChallengeModuleSaveData, ASeasonModuleSaveData) {
    type.JsonName("ChallengeModuleSaveData");
    FIELD(_currentStageIndex).Json("currentStageIndex");
    FIELD(_seenInProgress).Json("seenInProgress");
    FIELD(_seenUpcoming).Json("seenUpcoming");
    FIELD(_intervalRewardsClaimed).Json("intervalRewardsClaimed");
    FIELD(_lastSeenStageIndex).Json("lastSeenStageIndex");
}

REFLECT(ChallengePersistentSaveData, APersistentSaveRoot) {
    FIELD(_maxReachedStageIndex).Json("maxReachedStageIndex");
    FIELD(_checkpointStageIndex).Json("checkpointStageIndex");
}

REFLECT(ChallengePersistentSaveDataVariable, APersistentTreeVariable) {}

REFLECT(ChallengeLevelModule, UniqueSeasonModule) {
    type.JsonName("ChallengeLevelModule");
    FIELD(_StageGroup).Json("stageGroup").Required();
    FIELD(_DifficultyScalingPreset);
    FIELD(_LevelMutators);
    FIELD(_StagesPerAttempt).Min(1);
    FIELD(_RedadCountLimit).Min(1);
    FIELD(_CheckpointStageInterval).Min(1);
    FIELD(_InitialSkillChoice);
    FIELD(_SubsequentSkillChoices);
    FIELD(_PersistentSaveDataVariable).Required();
    FIELD(_SuccessfulRunRewardGenerator);
    FIELD(_RunRewardGenerator);
    FIELD(_CheckpointRewardGenerator);
    FIELD(_PricePerAttempt);
}

// Saved records.

void ChallengeModuleSaveData::Store(int& field, int value) {
    // Storing an equal value returns early, so the record is not marked dirty for nothing.
    if (field == value) return;
    field = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void ChallengePersistentSaveData::SetMaxReachedStageIndex(int index) {
    // Marks the record dirty even for an unchanged value, and accepts a lower one;
    // SetCurrentStageIndex is what makes sure the maximum only grows.
    _maxReachedStageIndex = index;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void ChallengePersistentSaveData::SetCheckpointStageIndex(int index) {
    _checkpointStageIndex = index;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// The module.

ChallengeLevelModule::ChallengeLevelModule()
    : _InitialSkillChoice(New<SkillChoiceWindowContext>(SkillChoiceType::MultiOnBattleStart, 2, 4, 1, false)),
      _SubsequentSkillChoices(New<SkillChoiceWindowContext>(SkillChoiceType::MultiOnBattleStart, 2, 1, 1, false)) {}

int ChallengeLevelModule::CheckpointOf(int stageIndex) const {
    // Integer division rounds down: with an interval of 5, stages 10 to 14 all give checkpoint 2.
    // The lower bound of 1 prevents division by zero.
    return stageIndex / std::max(_CheckpointStageInterval, 1);
}

ChallengePersistentSaveData* ChallengeLevelModule::PersistentData() const {
    return _PersistentSaveDataVariable ? &_PersistentSaveDataVariable->Data() : nullptr;
}

int ChallengeLevelModule::CurrentStageIndex() const {
    const auto* data = TryGetSaveData<ChallengeModuleSaveData>();
    return data ? data->CurrentStageIndex() : 0;
}

int ChallengeLevelModule::IntervalRewardsClaimed() const {
    const auto* data = TryGetSaveData<ChallengeModuleSaveData>();
    // The fallback is -1, not 0, so a missing record can be told from one with no rewards claimed.
    return data ? data->IntervalRewardsClaimed() : -1;
}

void ChallengeLevelModule::SetIntervalRewardsClaimed(int count) {
    if (ChallengeModuleSaveData* data = SaveData()) data->SetIntervalRewardsClaimed(count);
}

int ChallengeLevelModule::LastSeenStageIndex() const {
    const auto* data = TryGetSaveData<ChallengeModuleSaveData>();
    return data ? data->LastSeenStageIndex() : -1;
}

void ChallengeLevelModule::SetLastSeenStageIndex(int index) {
    if (ChallengeModuleSaveData* data = SaveData()) data->SetLastSeenStageIndex(index);
}

int ChallengeLevelModule::MaxReachedStageIndex() const {
    const ChallengePersistentSaveData* data = PersistentData();
    // With no persistent data this gives -1, which is below stage 0, the lowest that
    // SetCurrentStageIndex stores.
    return data ? data->MaxReachedStageIndex() : -1;
}

void ChallengeLevelModule::SetMaxReachedStageIndex(int index) {
    if (ChallengePersistentSaveData* data = PersistentData()) data->SetMaxReachedStageIndex(index);
}

bool ChallengeLevelModule::IsCheckpointRewardClaimable() const {
    // Without a record the claimed count reads -1, which would offer checkpoint 0 to a challenge never played.
    const auto* data = TryGetSaveData<ChallengeModuleSaveData>();
    // With an interval of 5, stage 12 is at checkpoint 2: a claimed count of 1 allows a claim, and
    // a count of 2 does not.
    return data && data->IntervalRewardsClaimed() < CheckpointOf(data->CurrentStageIndex());
}

GeneratorContext ChallengeLevelModule::CurrentCheckpointRewardGeneratorContext() const {
    return New<TieredBundleGeneratorContext>(CurrentCheckpointIndex());
}

void ChallengeLevelModule::SetCurrentStageIndex(int index) {
    ChallengeModuleSaveData* data = SaveData();
    if (!data) return;
    const int stage = std::max(index, 0);
    data->SetCurrentStageIndex(stage);
    // The maximum is left alone when the stage drops, unlike the checkpoint below.
    if (stage > MaxReachedStageIndex()) SetMaxReachedStageIndex(stage);
    // The checkpoint follows every move, down as well as up.
    if (ChallengePersistentSaveData* persistent = PersistentData()) {
        // Stores the stage on which the checkpoint begins, not the checkpoint's number: stage 13
        // with an interval of 5 gives 2 * 5 = 10. OnSeasonStarting relies on this when it uses the
        // value as a stage.
        persistent->SetCheckpointStageIndex(CheckpointOf(stage) * std::max(_CheckpointStageInterval, 1));
    }
    // Comes last so that listeners find both records already updated.
    DispatchStateChanged();
}

void ChallengeLevelModule::TrySetCurrentStage(int newStageIndex) {
    // Taken before the move, so the limit belongs to the checkpoint being left. Checkpoint 2 with
    // an interval of 5 gives 10: a request for stage 8 lands on 10, while 13 goes through.
    const int lowest = CurrentCheckpointIndex() * std::max(_CheckpointStageInterval, 1);
    SetCurrentStageIndex(std::max(newStageIndex, lowest));
}

void ChallengeLevelModule::MoveAfterAttempt(bool won, int startStageIndex, int floorWithinAttempt) {
    // A win advances by the full attempt from the current stage, whatever floor was passed in.
    if (won) return TrySetCurrentStage(CurrentStageIndex() + _StagesPerAttempt);
    // A loss on a later floor keeps the progress made: start 10 and floor 2 give stage 12. A loss
    // on floor 0 steps back one stage from the current one, but TrySetCurrentStage stops that step
    // at the checkpoint.
    TrySetCurrentStage(floorWithinAttempt != 0 ? startStageIndex + floorWithinAttempt : CurrentStageIndex() - 1);
}

Ref<ChallengeLevelContext> ChallengeLevelModule::GenerateLevelContext() {
    ChallengeModuleSaveData* data = SaveData();
    // A level context needs both the save record, for the stage, and the parent season, for its
    // ID; without either the caller gets null.
    if (!data || !ParentSeason()) return nullptr;
    return New<ChallengeLevelContext>(ParentSeason()->ID(), data->CurrentStageIndex());
}

bool ChallengeLevelModule::TryToClaimIntervalReward(const Ref<IClaimMetaData>& metaData) {
    if (!IsCheckpointRewardClaimable()) {
        Log::Error("Trying to claim interval reward that has already been claimed.");
        return false;
    }
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer) {
        Log::Error("GlobalRewardClaimer service not found.");
        return false;
    }
    const Ref<IRewardInstance> reward =
        _CheckpointRewardGenerator
            ? _CheckpointRewardGenerator->GenerateReward(true, CurrentCheckpointRewardGeneratorContext())
            : nullptr;
    // A missing generator arrives here as a null reward and fails like a refused claim. Either way
    // the count has not moved yet, so the reward can still be claimed later.
    if (!reward || !claimer->TryClaim(*reward, metaData, true)) {
        Log::Error("Failed to claim interval reward.");
        return false;
    }
    // Counts one reward per successful call, and only after the claimer has accepted it; raising
    // the count earlier would use up the reward on a failure.
    SetIntervalRewardsClaimed(IntervalRewardsClaimed() + 1);
    DispatchStateChanged();
    return true;
}

void ChallengeLevelModule::OnSeasonStarting() {
    UniqueSeasonModule::OnSeasonStarting();
    ChallengeModuleSaveData* data = SaveData();
    const ChallengePersistentSaveData* persistent = PersistentData();
    if (!data || !persistent) return;
    // This is a stage index, so it can be the current stage directly but must go through
    // CheckpointOf for the reward count: 10 with an interval of 5 gives 10 / 5 + 1 = 3.
    const int checkpoint = persistent->CheckpointStageIndex();
    // Written straight to the save data, so the persistent record it was read from stays unchanged
    // and DispatchStateChanged is not called here.
    data->SetCurrentStageIndex(checkpoint);
    // As the game has always counted it: a season that starts on checkpoint k counts k + 1 rewards as paid.
    if (checkpoint >= 1) data->SetIntervalRewardsClaimed(CheckpointOf(checkpoint) + 1);
}

void ChallengeLevelModule::PopulateDependencies(TypeSet& dependencies) const {
    UniqueSeasonModule::PopulateDependencies(dependencies);
    // TryToClaimIntervalReward fetches this service, so the module declares it as a dependency.
    dependencies.Add<IGlobalRewardClaimer>();
}

}  // namespace Entities
