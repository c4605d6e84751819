/*
 * Registers the damage type and its translator for reflection, and picks a type's display name
 * from its visual or from its id.
 */
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Extensions/StringExtensions.h"

namespace Entities {

REFLECT(DamageTypeDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(DamageTypeDefinition, SavedDefinition) {
    FIELD(_Visual);
}

std::string DamageTypeDefinition::NiceName() const {
    if (auto name = _Visual.TryGetValueByUniqueID<std::string>(DAMAGE_TYPE_NAME_ID)) return *name;
    return StringExtensions::Nicify(UniqueID());
}

}  // namespace Entities
