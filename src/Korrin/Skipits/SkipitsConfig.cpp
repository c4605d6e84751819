/*
 * Registers both switches for reflection, with the JSON keys that data sets them by.
 */
#include "Korrin/Skipits/SkipitsConfig.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(SkipitsConfig, EnhancedDataAsset) {
    FIELD(_EnableSkipits).Json("enableSkipits");
    FIELD(_EnablePickingBetweenSkipAndVideo).Json("enablePicking");
}

}  // namespace Korrin
