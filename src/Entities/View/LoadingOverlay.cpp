/*
 * Registers the overlay with reflection, under its tweened base class.
 */
#include "Entities/View/LoadingOverlay.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(LoadingOverlay, ATweenLoadingOverlay<>) {}

}  // namespace Entities
