/*
 * Registers the concrete tower kinds against their direct bases. The bodies are empty because
 * these classes declare no fields of their own; they differ in config type and overrides.
 */
#include "Entities/Level/Towers/Definitions/RedadDefinitions.h"

namespace Entities {

REFLECT(RangedWeaponRedadDefinition, ARangedWeaponRedadDefinition) {}
REFLECT(DirectionalLaserWeaponRedadDefinition, ALaserWeaponRedadDefinition) {}
REFLECT(TrackingLaserWeaponRedadDefinition, ALaserWeaponRedadDefinition) {}
REFLECT(CoinRedadDefinition, ARedadDefinition<CoinAttachmentConfig>) {}
REFLECT(HealRedadDefinition, ARedadDefinition<HealAttachmentConfig>) {}
REFLECT(ShieldRedadDefinition, ARedadDefinition<ShieldAttachmentConfig>) {}
REFLECT(BoostAbilityRefillAttachmentDefinition, ARedadDefinition<BoostAbilityRefillAttachmentConfig>) {}
// Bound to no config, unlike the kinds above, so its overrides return null for config and
// template.
REFLECT(PlaceholderRedadDefinition, ARedadDefinition<>) {}

}  // namespace Entities
