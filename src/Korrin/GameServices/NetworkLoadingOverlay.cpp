#include "Korrin/GameServices/NetworkLoadingOverlay.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(NetworkLoadingOverlay, ABaseTweenLoadingOverlay) {}

}  // namespace Korrin
