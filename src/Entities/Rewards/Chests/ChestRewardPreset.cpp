/*
 * Turns an authored chest and amount into a chest reward that is still closed, and lets a search
 * for a generator look through the chest into its content.
 */
#include "Entities/Rewards/Chests/ChestRewardPreset.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/Rewards/Chests/ChestRewardInstance.h"

namespace Entities {

REFLECT(ChestRewardPreset, ARewardPreset) {
    type.Shorthand("ChestDefinition");
    FIELD(_ChestDefinition).Required();
    FIELD(_Amount).Min(1);
}

Ref<IRewardInstance> ChestRewardPreset::TryGenerateReward(bool, const GeneratorContext&) {
    return New<ChestRewardInstance>(_ChestDefinition, _Amount);
}

std::vector<Ref<ChestDefinition>> ChestRewardPreset::GetAllChestDefinitions() {
    if (!ChestDefinitionsTranslator::HasInstance()) return {};
    return ChestDefinitionsTranslator::Instance()->Definitions();
}

bool ChestRewardPreset::ContainsReference(const ARewardGenerator& reference) const {
    const ARewardGenerator* content = _ChestDefinition ? _ChestDefinition->RewardGenerator().Get() : nullptr;
    // Compares by address first, then lets the content's generator search further down. A preset
    // without a chest, or a chest without a generator, contains nothing.
    return content && (content == &reference || content->ContainsReference(reference));
}

}  // namespace Entities
