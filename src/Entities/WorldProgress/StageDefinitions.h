#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {
class IRewardInstance;
}

namespace Entities {

class ChestDefinition;
class ClassicLevelFlowDefinition;
class EnemyDefinition;
class EnemyID;
class InGameLevelDefinition;
class RunRewardContext;
class StageSaveData;
class TextureScrollerPreset;
class WorldUnitRecord;

/// What one star asks for, and what it pays.
struct StarRequirementEntry {
    REFLECTED_STRUCT(StarRequirementEntry);

    float _HealthFractionRequirement = 0;  ///< Of the base's health, left at the end of a won run.
    Ref<ChestDefinition> _ChestDefinition;
};

/// The stars of one stage in one mode.
class StarRequirementDefinition final : public Asset {
    REFLECTED(StarRequirementDefinition);

public:
    const std::vector<StarRequirementEntry>& Entries() const { return _Entries; }

private:
    std::vector<StarRequirementEntry> _Entries;
};

/// What a battle plays, with which enemies, and where.
class AStageDefinition : public SavedDefinition {
    REFLECTED(AStageDefinition);

public:
    const VisualPresetBundle& Visual() const { return _Visual; }
    const Ref<TextureScrollerPreset>& BackgroundScrollerPreset() const { return _BackgroundScrollerPreset; }
    const std::vector<Ref<WorldUnitRecord>>& UnitPresets() const { return _UnitPresets; }
    const Ref<ClassicLevelFlowDefinition>& Flow() const { return _Flow; }

    /// The record of a stage that has none yet.
    virtual Ref<StageSaveData> CreateNewSaveData() const = 0;

    /// The parts that its waves name.
    std::vector<Ref<EnemyID>> GetRequiredEnemyIds() const;
    /// Those of them that no unit record casts.
    std::vector<Ref<EnemyID>> GetMissingRequiredEnemyIds() const;
    /// One for each unit record, so with repeats.
    std::vector<Ref<EnemyDefinition>> GetAllEnemyDefinitions() const;

protected:
    AStageDefinition() = default;

private:
    VisualPresetBundle _Visual;
    Ref<TextureScrollerPreset> _BackgroundScrollerPreset;
    std::vector<Ref<WorldUnitRecord>> _UnitPresets;
    Ref<ClassicLevelFlowDefinition> _Flow;
};

/// A stage of the campaign: it has stars, and pays for every run.
class CampaignStageDefinition : public AStageDefinition {
    REFLECTED(CampaignStageDefinition);

public:
    /// A new, empty one.
    Ref<StageSaveData> CreateNewSaveData() const override;
    const Ref<StarRequirementDefinition>& GetStarChestRequirements(StageDiffMode diffMode) const;
    /// Null where the level's own table applies.
    const Ref<InGameLevelDefinition>& OverrideInGameLevelingDefinition() const {
        return _OverrideInGameLevelingDefinition;
    }

    /// Never null. A victory sets the context's percentage to 1.
    virtual Ref<IRewardInstance> GenerateRunReward(RunRewardContext& context, StageDiffMode diffMode) const;

private:
    Ref<StarRequirementDefinition> _StarChestRequirements;
    Ref<StarRequirementDefinition> _HardModeStarChestRequirements;
    Ref<InGameLevelDefinition> _OverrideInGameLevelingDefinition;
};

/// A floor of a challenge, which has neither stars nor a reward of its own.
class ChallengeStageDefinition final : public AStageDefinition {
    REFLECTED(ChallengeStageDefinition);

public:
    /// A new, empty one.
    Ref<StageSaveData> CreateNewSaveData() const override;
};

/// A campaign stage whose runs pay nothing.
class TestStageDefinition final : public CampaignStageDefinition {
    REFLECTED(TestStageDefinition);

public:
    Ref<IRewardInstance> GenerateRunReward(RunRewardContext& context, StageDiffMode diffMode) const override;

private:
    bool _isTestStage = true;
};

}  // namespace Entities
