#include "Entities/WorldProgress/StageGroup.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/StageTranslators.h"

namespace Entities {

REFLECT(StageGroup, SavedDefinition) {
    FIELD(_Stages).Json("stages").Replace();
    FIELD(_LoopingStages).Json("loop").Replace();
}

REFLECT(StageGroupsTranslator, ADefinitionsTranslator) {}

const Ref<AStageDefinition>& StageGroup::GetStageDefinition(int index) const {
    const auto position = static_cast<size_t>(std::max(index, 0));
    if (position < _Stages.size()) return _Stages[position];
    // A group that the player can pass must go on with looping stages: past its fixed ones there is nothing to play.
    if (_LoopingStages.empty())
        throw Exception("{} has no stage at index {}: {} fixed stages and no looping ones", ToString(), index,
                        _Stages.size());
    return _LoopingStages[(position - _Stages.size()) % _LoopingStages.size()];
}

Ref<AStageDefinition> StageGroup::TryGetFixedStage(int index) const {
    return index >= 0 && index < std::ssize(_Stages) ? _Stages[index] : nullptr;
}

}  // namespace Entities
