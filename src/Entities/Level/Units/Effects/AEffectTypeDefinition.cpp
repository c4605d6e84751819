#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(AEffectTypeDefinition<>, SavedDefinition) {}
REFLECT(InvalidatedEffectTypeDefinition, AEffectTypeDefinition<>) {}
REFLECT(EffectTypeDefinitions, ADefinitionsTranslator) {}

}  // namespace Entities
