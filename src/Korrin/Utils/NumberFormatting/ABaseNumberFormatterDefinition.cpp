#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ABaseNumberFormatterDefinition, Asset) {}

}  // namespace Korrin
