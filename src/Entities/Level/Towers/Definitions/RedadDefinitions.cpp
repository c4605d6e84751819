#include "Entities/Level/Towers/Definitions/RedadDefinitions.h"

namespace Entities {

REFLECT(RangedWeaponRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(DirectionalLaserWeaponRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(TrackingLaserWeaponRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(CoinRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(HealRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(ShieldRedadDefinition, AConfiguredRedadDefinition) {}
REFLECT(BoostAbilityRefillAttachmentDefinition, AConfiguredRedadDefinition) {}
REFLECT(PlaceholderRedadDefinition, ARedadDefinition) {}

}  // namespace Entities
