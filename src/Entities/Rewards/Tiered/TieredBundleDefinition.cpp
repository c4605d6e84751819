/*
 * Generates rewards from records chosen by tier. The base class does the lookup; the code here
 * only decides where the tier comes from: a tiered context, or a variable that is wrapped in a
 * fresh context and sent down the same path. The older kind takes no part in this and throws.
 */
#include "Entities/Rewards/Tiered/TieredBundleDefinition.h"

#include "Engine/Core/Exception.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT_STRUCT(RangeIndexBundleRecord, ARangeIndexBundleRecord) {}

REFLECT(TieredBundleDefinition, ARangeIndexBundleDefinition) {
    FIELD(_MinIndex).Json("MinIndex");
    FIELD(_MaxIndex).Json("MaxIndex");
}

REFLECT(TieredBundleDefinitionWithVariable, TieredBundleDefinition) {
    FIELD(_TierControlVariable).Required();
}

REFLECT(TieredBundle, ARangeIndexBundleDefinition) {
    FIELD(_minIndex);
    FIELD(_maxIndex);
}

Ref<IRewardInstance> TieredBundleDefinition::TryGenerateReward(bool, const GeneratorContext& context) {
    const auto* tiered = Cast<TieredBundleGeneratorContext>(context.Get());
    // The caller's simplify flag and context both stop here: the base gets the bare tier, true and
    // null.
    if (tiered) return ARangeIndexBundleDefinition::TryGenerateReward(tiered->Tier, true, nullptr);
    Debug::LogError("Missing tiered bundle generator context", this);
    return nullptr;
}

bool TieredBundleDefinition::IsContextUsable(const GeneratorContext& context, std::string& targetContextName) const {
    // The type is checked before the base is asked. On a mismatch the caller learns the name of
    // the context that is needed.
    if (ValidateContext<TieredBundleGeneratorContext>(context))
        return ARangeIndexBundleDefinition::IsContextUsable(context, targetContextName);
    targetContextName = ShortTypeName<TieredBundleGeneratorContext>();
    return false;
}

Ref<IRewardInstance> TieredBundleDefinitionWithVariable::TryGenerateReward(bool simplify,
                                                                           const GeneratorContext& context) {
    // A context passed in is reported but does not stop generation: it is dropped, and the
    // variable's current value decides the tier.
    if (context) Debug::LogError("Context is not supported for TieredBundleDefinitionWithVariable", this);
    return TieredBundleDefinition::TryGenerateReward(simplify, New<TieredBundleGeneratorContext>(Tier()));
}

Ref<IRewardInstance> TieredBundle::TryGenerateReward(bool, const GeneratorContext&) {
    throw Exception("TieredBundle does not support generation");
}

}  // namespace Entities
