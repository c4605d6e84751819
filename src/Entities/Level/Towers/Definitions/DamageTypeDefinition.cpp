#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/Extensions/StringExtensions.h"

namespace Entities {

/// Lets saves name damage types.
class DamageTypeDefinitionsTranslator final
    : public ADefinitionsTranslator<DamageTypeDefinition, DamageTypeDefinitionsTranslator> {
    REFLECTED(DamageTypeDefinitionsTranslator);
};

REFLECT(DamageTypeDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(DamageTypeDefinition, SavedDefinition) {
    FIELD(_Visual);
}

std::string DamageTypeDefinition::NiceName() const {
    if (auto name = _Visual.TryGetValueByUniqueID<std::string>(DAMAGE_TYPE_NAME_ID)) return *name;
    return StringExtensions::Nicify(UniqueID());
}

}  // namespace Entities
