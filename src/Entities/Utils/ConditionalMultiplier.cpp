/*
 * Ties the condition and its factor to their keys in JSON.
 */
#include "Entities/Utils/ConditionalMultiplier.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT_STRUCT(ConditionalMultiplier) {
    FIELD(Condition).Json("condition");
    FIELD(Multiplier).Json("multiplier");
}

}  // namespace Entities
