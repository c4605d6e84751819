#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline NumberFormatting {

REFLECT(ABaseNumberFormatterDefinition, Asset) {}

}  // namespace Korrin::inline NumberFormatting
