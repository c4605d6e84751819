/*
 * Registers the limit on revives and the health fraction, each under a JSON name.
 */
#include "Entities/Level/States/ReviveConfig.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(ReviveConfig, EnhancedDataAsset) {
    FIELD(_MaxRevivesCount).Json("MaxRevivesCount");
    FIELD(_ReviveHealthFraction).Json("ReviveHealthFraction");
}

}  // namespace Entities
