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
    if (!_LoopingStages.empty()) return _LoopingStages[(position - _Stages.size()) % _LoopingStages.size()];
    if (_Stages.empty()) throw Exception("{} has no stages", ToString());
    return _Stages.back();
}

Ref<AStageDefinition> StageGroup::TryGetFixedStage(int index) const {
    return index >= 0 && index < std::ssize(_Stages) ? _Stages[index] : nullptr;
}

}  // namespace Entities
