/*
 * Binds the two versions and their code formats to JSON keys that are shorter than the field
 * names.
 */
#include "Korrin/ClientUpdates/ClientUpdateRule.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ClientUpdateRule, EnhancedDataAsset) {
    FIELD(_RequiredVersion).Json("RequiredVer");
    FIELD(_RecommendedVersion).Json("RecommendVer");
    FIELD(_RequiredVersionFormat).Json("RequiredVerFormat");
    FIELD(_RecommendedVersionFormat).Json("RecommendVerFormat");
}

}  // namespace Korrin
