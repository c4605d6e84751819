#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class VisualPresetBundle;
}

namespace Entities {

class ALevelFlowDefinition;
class ALevelMutator;
class SkillChoiceWindowContext;
class StageInstance;
class TextureScrollerPreset;

/// Says what a run plays, and keeps how far its battle has come.
class ALevelContext : public virtual Object {
    REFLECTED(ALevelContext);

public:
    virtual std::string GameModeAnalyticsID() const = 0;
    /// Empty when there is no group.
    virtual std::string StageGroupAnalyticsID() const = 0;
    /// From 1.
    virtual int StageNumber() const = 0;
    virtual Ref<StageInstance> GetStageInstance() const = 0;
    virtual int RedadCountLimit() const = 0;
    virtual Ref<SkillChoiceWindowContext> SkillChoiceContext() const = 0;
    virtual Ref<ALevelFlowDefinition> LevelFlowDefinition() const = 0;
    virtual std::vector<const VisualPresetBundle*> GetVisualBundle() const = 0;
    virtual Ref<TextureScrollerPreset> GetBackgroundScrollerPreset() const = 0;
    virtual std::vector<Ref<ALevelMutator>> GetLevelMutators() const = 0;

    int CurrentWaveIndex = 0;
    float RemainingPlayerHpPct = 1;  ///< The base's health over its maximum.
};

}  // namespace Entities
