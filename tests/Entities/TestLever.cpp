/*
 * Registers the hand-set requirement with reflection under its base, ABoolRequirement.
 */
#include "Entities/TestLever.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(TestLever, ABoolRequirement) {}

}  // namespace Entities
