#pragma once

#include "Entities/Level/ALevelContext.h"

namespace Entities {

class ChallengeLevelModule;
inline namespace Seasonality {
class SeasonIdentifier;
}  // namespace Seasonality
class StageGroup;

/// A challenge attempt: some floors in a row from the one it started on, in one run that goes on from floor to floor.
class ChallengeLevelContext final : public ALevelContext {
    REFLECTED(ChallengeLevelContext);

public:
    explicit ChallengeLevelContext(Ref<SeasonIdentifier> seasonID = nullptr, int startingStageIndex = 0);

    const Ref<SeasonIdentifier>& SeasonID() const { return _seasonID; }
    /// The floor on which the attempt started, from 0.
    int StartStageIndex() const { return _startStageIndex; }
    int StartStageNumber() const { return _startStageIndex + 1; }
    int CurrentStageIndexWithinAttempt() const { return _currentStageIndexWithinAttempt; }
    int CurrentStageIndexGlobal() const { return _startStageIndex + _currentStageIndexWithinAttempt; }
    /// The module of the season named; null while that season has none.
    ChallengeLevelModule* GetChallengeLevelModule() const;
    Ref<StageGroup> GetStageGroup() const;

    /// Moves to a floor of the attempt, at its first wave. The base keeps its health.
    void GoToStage(int indexWithinAttempt);
    void ProceedToNextStage() { GoToStage(_currentStageIndexWithinAttempt + 1); }

    std::string GameModeAnalyticsID() const override { return "challenge"; }
    std::string StageGroupAnalyticsID() const override;
    int StageNumber() const override { return CurrentStageIndexGlobal() + 1; }
    /// The floor being played, made when the attempt moves to it.
    const Ref<StageInstance>& CurrentStageInstance() const { return _currentStageInstance; }
    Ref<StageInstance> GetStageInstance() const override { return _currentStageInstance; }
    int RedadCountLimit() const override;
    Ref<SkillChoiceWindowContext> SkillChoiceContext() const override;
    Ref<ALevelFlowDefinition> LevelFlowDefinition() const override;
    std::vector<const VisualPresetBundle*> GetVisualBundle() const override;
    Ref<TextureScrollerPreset> GetBackgroundScrollerPreset() const override;
    std::vector<Ref<ALevelMutator>> GetLevelMutators() const override;

private:
    /// Throws while the season has no such module.
    ChallengeLevelModule& Module() const;

    Ref<SeasonIdentifier> _seasonID;
    int _startStageIndex = 0;
    int _currentStageIndexWithinAttempt = 0;
    Ref<StageInstance> _currentStageInstance;
    /// Held, so that an attempt whose season ends while it is played can still be finished.
    mutable Ref<ChallengeLevelModule> _module;
};

}  // namespace Entities
