/*
 * Describes what a stage needs and decides what a run of it pays. The enemy queries compare the
 * ids named by the stage's flow with the unit records that supply the definitions. For rewards, a
 * campaign stage adjusts the run's context, then passes it to the generator that the global
 * gameplay data holds for the mode.
 */
#include "Entities/WorldProgress/StageDefinitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Flow/InGameLevelDefinition.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/EnemyID.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/Utils/TextureScroller.h"
#include "Entities/WorldProgress/RunRewards.h"
#include "Entities/WorldProgress/StageTranslators.h"
#include "Entities/WorldProgress/WorldProgressSaveData.h"
#include "Entities/WorldProgress/WorldUnitRecord.h"

namespace Entities {

REFLECT_STRUCT(StarRequirementEntry) {
    FIELD(_HealthFractionRequirement).Json("HealthFractionRequirement");
    FIELD(_ChestDefinition).Json("ChestDefinition").Required();
}

REFLECT(StarRequirementDefinition, Asset) {
    FIELD(_Entries).Json("Entries").Replace();
}

REFLECT(AStageDefinition, SavedDefinition) {
    FIELD(_Visual);
    FIELD(_BackgroundScrollerPreset);
    FIELD(_UnitPresets).Json("unitPresets").Replace();
    FIELD(_Flow).Json("Flow");
}

REFLECT(CampaignStageDefinition, AStageDefinition) {
    FIELD(_StarChestRequirements).Json("starChestRequirements").Alias("_StarRequirements");
    FIELD(_HardModeStarChestRequirements).Json("hardModeStarChestRequirements");
    FIELD(_OverrideInGameLevelingDefinition);
}

REFLECT(ChallengeStageDefinition, AStageDefinition) {}

REFLECT(TestStageDefinition, CampaignStageDefinition) {
    FIELD(_isTestStage).Alias("_IsTestStage");
}

REFLECT(StageDefinitionsTranslator, ADefinitionsTranslator) {}

Ref<StageSaveData> CampaignStageDefinition::CreateNewSaveData() const {
    return New<StageSaveData>();
}

Ref<StageSaveData> ChallengeStageDefinition::CreateNewSaveData() const {
    return New<StageSaveData>();
}

std::vector<Ref<EnemyID>> AStageDefinition::GetRequiredEnemyIds() const {
    // The stage must have its flow set before this or GetMissingRequiredEnemyIds is called.
    return _Flow->GetContainingEnemyTypes();
}

std::vector<Ref<EnemyID>> AStageDefinition::GetMissingRequiredEnemyIds() const {
    // Starts from every required id and strikes out those that a record covers: if the flow needs
    // A, B and C and the records have A and C, B remains. Empty records are skipped.
    std::vector<Ref<EnemyID>> missing = GetRequiredEnemyIds();
    for (const Ref<WorldUnitRecord>& record : _UnitPresets) {
        if (record) std::erase(missing, record->GetEnemyID());
    }
    return missing;
}

std::vector<Ref<EnemyDefinition>> AStageDefinition::GetAllEnemyDefinitions() const {
    std::vector<Ref<EnemyDefinition>> enemies;
    for (const Ref<WorldUnitRecord>& record : _UnitPresets) {
        // Records that are empty or yield no definition are left out, so the result can be shorter
        // than the list of records and its indices need not match.
        if (Ref<EnemyDefinition> enemy = record ? record->GetEnemyDefinition() : nullptr) enemies.push_back(enemy);
    }
    return enemies;
}

const Ref<StarRequirementDefinition>& CampaignStageDefinition::GetStarChestRequirements(StageDiffMode diffMode) const {
    switch (diffMode) {
        case StageDiffMode::Normal: return _StarChestRequirements;
        case StageDiffMode::Hard: return _HardModeStarChestRequirements;
    }
    // Reached only by a value outside the enum. The method returns a reference to a member, so it
    // has no null of its own to give back.
    throw std::out_of_range("diffMode");
}

Ref<IRewardInstance> CampaignStageDefinition::GenerateRunReward(RunRewardContext& context,
                                                                StageDiffMode diffMode) const {
    const GameplayGlobalData& gameplay = *GameplayGlobalData::Instance();
    // Set before the generator runs, because the reward modifiers read the percentage from this
    // same context. A victory also skips the survival time check, however quick it was.
    if (context.RunResult == RunResultType::Win) {
        context.PercentageCompleted = 1;
    } else if (context.ElapsedTime < gameplay.DefeatRewardMinSurvivedTime().TotalSeconds()) {
        // A defeat before the minimum time pays an empty bundle. The comparison is strict, so a
        // run that lasts exactly the minimum goes on to the generator.
        return New<MultiRewardInstance>();
    }
    const auto& generator = gameplay.GetRunRewardGenerator(diffMode);
    // Both a mode without a generator and a generator that yields nothing end in the empty bundle
    // below, so callers need no null check.
    if (Ref<IRewardInstance> reward = generator ? generator->TryGenerateReward(true, &context) : nullptr) return reward;
    return New<MultiRewardInstance>();
}

Ref<IRewardInstance> TestStageDefinition::GenerateRunReward(RunRewardContext&, StageDiffMode) const {
    // The context stays untouched, so a win here does not raise its percentage to 1.
    return New<EmptyRewardInstance>();
}

}  // namespace Entities
