/*
 * Registers the aiming dummy without reflected fields and gives the player's layer mask as its
 * only collision mask.
 */
#include "Entities/Level/ManualAim/ManualAimTarget.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GameplayGlobalData.h"

namespace Entities {

REFLECT(ManualAimTarget, Component) {}

LayerMaskList ManualAimTarget::TargetCollisionMask() const {
    return {GameplayGlobalData::PlayerLayerMask()};
}

}  // namespace Entities
