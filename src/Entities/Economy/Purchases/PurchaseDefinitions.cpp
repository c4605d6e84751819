/*
 * Registers the fields of purchase definitions with the reflection system: the product id and
 * reward, then the name, description and icon for display.
 */
#include "Entities/Economy/Purchases/PurchaseDefinitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"

namespace Entities {

REFLECT(APurchaseDefinition, SavedDefinition) {
    FIELD(_ProductID);
    FIELD(_RewardGenerator);
}

REFLECT(PurchaseDefinition, APurchaseDefinition) {
    FIELD(_NameLocalized);
    FIELD(_DescriptionLocalized);
    FIELD(_Icon);
}

REFLECT(PurchaseDefinitionsTranslator, ADefinitionsTranslator) {}

}  // namespace Entities
