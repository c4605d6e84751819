/*
 * Registers the four battle speeds and the condition that chooses between their two pairs, each
 * under its own JSON key.
 */
#include "Entities/WorldProgress/GameSpeedDefinition.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(GameSpeedDefinition, Asset) {
    FIELD(_DefaultSpeed).Json("defaultSpeed");
    FIELD(_AfterCompletionSpeed).Json("afterCompletionSpeed");
    FIELD(_VipDefaultSpeed).Json("vipDefaultSpeed");
    FIELD(_VipAfterCompletionSpeed).Json("vipAfterCompletionSpeed");
    FIELD(_VipCondition).Json("vipCondition");
}

}  // namespace Entities
