/*
 * Registers the formatter base with reflection; it adds no fields of its own.
 */
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Utils::inline NumberFormatting {

REFLECT(ABaseNumberFormatterDefinition, Asset) {}

}  // namespace Korrin::inline Utils::inline NumberFormatting
