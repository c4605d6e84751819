#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Entities {

class AStageDefinition;

/// An endless campaign: some fixed stages, and then some that repeat.
class StageGroup final : public SavedDefinition {
    REFLECTED(StageGroup);

public:
    /// Past the fixed stages, the looping ones in turn. Throws past the fixed stages of a group without looping ones.
    const Ref<AStageDefinition>& GetStageDefinition(int index) const;

    // These two see the fixed stages only, and give null beyond them.
    Ref<AStageDefinition> TryGetNextStageDefinition(int index) const { return TryGetFixedStage(index + 1); }
    Ref<AStageDefinition> TryGetPreviousStageDefinition(int index) const { return TryGetFixedStage(index - 1); }

    const std::vector<Ref<AStageDefinition>>& FixedStages() const { return _Stages; }
    const std::vector<Ref<AStageDefinition>>& LoopingStages() const { return _LoopingStages; }

private:
    Ref<AStageDefinition> TryGetFixedStage(int index) const;

    std::vector<Ref<AStageDefinition>> _Stages;
    std::vector<Ref<AStageDefinition>> _LoopingStages;
};

}  // namespace Entities
