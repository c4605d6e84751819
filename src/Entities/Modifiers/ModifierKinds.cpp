#include "Entities/Modifiers/ModifierKinds.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(MaxHealthModifier, AFloatModifier<>) {}
REFLECT(ChanceToApplyEffectModifier, AFloatModifier<>) {}
REFLECT(SplashDamageValueModifier, AFloatModifier<>) {}
REFLECT(SplashRadiusModifier, AFloatModifier<>) {}
REFLECT(SplashRadiusMultiplierModifier, AFloatModifier<>) {}
REFLECT(ConcurrentProjectilesModifier, AIntModifier<>) {}
REFLECT(MaxDelayedExplosionsModifier, AIntModifier<>) {}
REFLECT(BurstAttackSpeedModifier, AFloatModifier<>) {}
REFLECT(DamageModifier, AFloatModifier<>) {}
REFLECT(ProjectilePierceCountModifier, AIntModifier<>) {}
REFLECT(ProjectileSplitSpawnProjectileCountModifier, AIntModifier<>) {}
REFLECT(LaserBounceCountModifier, AIntModifier<>) {}
REFLECT(LaserDamageBonusPerBounceModifier, AIntModifier<>) {}
REFLECT(DotDurationModifier, AFloatModifier<>) {}
REFLECT(FreezeDurationModifier, AFloatModifier<>) {}
REFLECT(ProjectileSplitActivationsModifier, AIntModifier<>) {}
REFLECT(ProjectileSplitDamageKeptPctModifier, AFloatModifier<>) {}
REFLECT(CooldownModifier, AFloatModifier<>) {}
REFLECT(MovementSpeedModifier, AFloatModifier<>) {}
REFLECT(BurstProjectilesModifier, AIntModifier<>) {}
REFLECT(ProjectileSpeedModifier, AFloatModifier<>) {}
REFLECT(ProjectileSizeModifier, AFloatModifier<>) {}
REFLECT(DodgeChanceModifier, AFloatModifier<>) {}
REFLECT(CriticalChanceModifier, AFloatModifier<>) {}
REFLECT(KnockBackChanceModifier, AFloatModifier<>) {}
REFLECT(KnockBackForceMultiplierModifier, AFloatModifier<>) {}
REFLECT(CriticalMultiplierModifier, AFloatModifier<>) {}
REFLECT(PlayerMaxShieldModifier, AFloatModifier<>) {}
REFLECT(RunCoinGainModifier, AFloatModifier<>) {}
REFLECT(BuildAreaModifier, AIntModifier<>) {}
REFLECT(FreeRerollModifier, AIntModifier<>) {}
REFLECT(LaserDurationModifier, AFloatModifier<>) {}
REFLECT(TotalHitsModifier, AIntModifier<>) {}
REFLECT(HeroPowerModifier, AFloatModifier<>) {}

}  // namespace Entities
