#include "Korrin/Analytics/AttributionSettings.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AttributionSettings, EnhancedDataAsset) {
    FIELD(_PatchMessagingActivity);
    FIELD(_ActivityPath);
}

}  // namespace Korrin
