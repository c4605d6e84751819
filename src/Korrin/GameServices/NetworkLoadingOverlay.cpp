/*
 * Registers the overlay with reflection, adding no fields of its own.
 */
#include "Korrin/GameServices/NetworkLoadingOverlay.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(NetworkLoadingOverlay, ATweenLoadingOverlay<>) {}

}  // namespace Korrin
