/*
 * Ties a campaign stage and its mode together as the context that a run is played with. The
 * constructor sets the definition, the index and the mode, and most of the overrides answer from
 * these.
 */
#pragma once

#include "Entities/Level/ALevelContext.h"
#include "Entities/WorldProgress/StageDiffMode.h"

namespace Entities {

class AStageDefinition;

/// A stage of the campaign, in one of its modes.
class StageLevelContext final : public ALevelContext {
    REFLECTED(StageLevelContext);

public:
    // Called with no arguments, it gives a context in normal mode at index 0 with no definition.
    explicit StageLevelContext(const Ref<StageInstance>& stage = nullptr, StageDiffMode mode = StageDiffMode::Normal);

    const Ref<AStageDefinition>& StageDefinition() const { return _stageDefinition; }
    int StageIndex() const { return _stageIndex; }
    StageDiffMode DiffMode() const { return _diffMode; }

    std::string GameModeAnalyticsID() const override;
    std::string StageGroupAnalyticsID() const override;
    // The index counts from 0 and the number from 1, so index 4 is stage 5.
    int StageNumber() const override { return _stageIndex + 1; }
    Ref<StageInstance> GetStageInstance() const override;
    // The largest int, which in practice means no limit.
    int RedadCountLimit() const override { return std::numeric_limits<int>::max(); }
    Ref<SkillChoiceWindowContext> SkillChoiceContext() const override { return _skillChoiceContext; }
    Ref<ALevelFlowDefinition> LevelFlowDefinition() const override;
    std::vector<const VisualPresetBundle*> GetVisualBundle() const override;
    Ref<TextureScrollerPreset> GetBackgroundScrollerPreset() const override;
    /// None, in either mode: a campaign stage plays as its flow and difficulty preset have it.
    std::vector<Ref<ALevelMutator>> GetLevelMutators() const override;

private:
    Ref<AStageDefinition> _stageDefinition;
    int _stageIndex = 0;
    StageDiffMode _diffMode;
    // Made once per context, so callers of SkillChoiceContext() share one object.
    Ref<SkillChoiceWindowContext> _skillChoiceContext;
};

}  // namespace Entities
