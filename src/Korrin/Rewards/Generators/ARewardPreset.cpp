/*
 * Registers the preset types and holds the last step of making a reward: the optional modifier
 * runs first, and the result is then judged by its amount.
 */
#include "Korrin/Rewards/Generators/ARewardPreset.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ARewardPreset, Object) {}

REFLECT(EmptyRewardPreset, ARewardPreset) {
    type.JsonName("EmptyRewPres");
}

REFLECT(ARewardModifier, Object) {}

REFLECT(AModifiedRewardPreset, ARewardPreset) {
    FIELD(_Modifier).Json("Mod");
}

void AModifiedRewardPreset::ModifyReward(const Ref<IRewardInstance>& reward, const GeneratorContext& context) const {
    if (_Modifier && reward) _Modifier->ModifyReward(reward, context);
}

Ref<IRewardInstance> AModifiedRewardPreset::Finish(const Ref<IRewardInstance>& reward,
                                                   const GeneratorContext& context) const {
    ModifyReward(reward, context);
    const auto counted = Cast<IHasAmount>(reward);
    // Reading the amount after the modifier lets a multiplier of 0 turn 5 coins into an empty
    // reward. A reward without IHasAmount passes through as it is.
    return counted && counted->Amount() <= 0 ? OrEmpty(nullptr) : reward;
}

}  // namespace Korrin
