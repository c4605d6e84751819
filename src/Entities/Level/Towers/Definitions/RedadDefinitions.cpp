#include "Entities/Level/Towers/Definitions/RedadDefinitions.h"

namespace Entities {

REFLECT(RangedWeaponRedadDefinition, ARangedWeaponRedadDefinition) {}
REFLECT(DirectionalLaserWeaponRedadDefinition, ALaserWeaponRedadDefinition) {}
REFLECT(TrackingLaserWeaponRedadDefinition, ALaserWeaponRedadDefinition) {}
REFLECT(CoinRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(HealRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(ShieldRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(BoostAbilityRefillAttachmentDefinition, AConfiguredRedadDefinition) {}
REFLECT(PlaceholderRedadDefinition, ARedadDefinition) {}

}  // namespace Entities
