/*
 * Registers the manager with reflection; it has no fields to describe.
 */
#include "Korrin/Utils/Platform/PerformanceTunerManager.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(PerformanceTunerManager, ALoadableServiceManager<>) {}

}  // namespace Korrin
