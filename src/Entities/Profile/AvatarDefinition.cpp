/*
 * Registers an avatar's visuals and unlock settings with reflection; the translator adds no fields
 * of its own.
 */
#include "Entities/Profile/AvatarDefinition.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(AvatarDefinition, SavedDefinition) {
    FIELD(_Visuals);
    FIELD(_UnlockedByDefault);
    FIELD(_AutoUnlockRequirement);
}

REFLECT(AvatarDefinitionTranslator, ADefinitionsTranslator) {}

}  // namespace Entities
