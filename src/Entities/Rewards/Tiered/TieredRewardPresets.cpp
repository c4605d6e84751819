/*
 * Registers the two repeating presets for tiered generators, each under its own short JSON type
 * name.
 */
#include "Entities/Rewards/Tiered/TieredRewardPresets.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(TieredBundleRewardPreset, AAmountRewardPreset) {
    type.JsonName("TierBundleRewPres");
}

REFLECT(TieredBundleWFunctionRewardPreset, AAmountRewardPreset) {
    type.JsonName("TierBundleWFuncRewPres");
}

}  // namespace Entities
