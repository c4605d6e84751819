/*
 * Registers the marker component with the reflection system, without fields.
 */
#include "Korrin/Adverts/AdsDebug/AdsManagerCheats.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Adverts::inline AdsDebug {

REFLECT(AdsManagerCheats, Component) {}

}  // namespace Korrin::inline Adverts::inline AdsDebug
