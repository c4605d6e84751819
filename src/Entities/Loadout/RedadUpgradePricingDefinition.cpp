#include "Entities/Loadout/RedadUpgradePricingDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

REFLECT_STRUCT(RedadMaterialAmount) {
    type.JsonName("TowMatAmt");
    FIELD(Redad).Json("Redad");
    FIELD(Value).Json("Val");
}

REFLECT(RedadUpgradePricingDefinition, IncrementLevelPricingDefinition) {
    FIELD(_MaterialLevelData).Json("materialLevelData").Replace();
}

}  // namespace Entities
