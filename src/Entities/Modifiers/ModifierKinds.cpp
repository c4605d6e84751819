#include "Entities/Modifiers/ModifierKinds.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(MaxHealthModifier, ABaseFloatModifier) {}
REFLECT(ChanceToApplyEffectModifier, ABaseFloatModifier) {}
REFLECT(SplashDamageValueModifier, ABaseFloatModifier) {}
REFLECT(SplashRadiusModifier, ABaseFloatModifier) {}
REFLECT(SplashRadiusMultiplierModifier, ABaseFloatModifier) {}
REFLECT(ConcurrentProjectilesModifier, ABaseIntModifier) {}
REFLECT(MaxDelayedExplosionsModifier, ABaseIntModifier) {}
REFLECT(BurstAttackSpeedModifier, ABaseFloatModifier) {}
REFLECT(DamageModifier, ABaseFloatModifier) {}
REFLECT(ProjectilePierceCountModifier, ABaseIntModifier) {}
REFLECT(ProjectileSplitSpawnProjectileCountModifier, ABaseIntModifier) {}
REFLECT(LaserBounceCountModifier, ABaseIntModifier) {}
REFLECT(LaserDamageBonusPerBounceModifier, ABaseIntModifier) {}
REFLECT(DotDurationModifier, ABaseFloatModifier) {}
REFLECT(FreezeDurationModifier, ABaseFloatModifier) {}
REFLECT(ProjectileSplitActivationsModifier, ABaseIntModifier) {}
REFLECT(ProjectileSplitDamageKeptPctModifier, ABaseFloatModifier) {}
REFLECT(CooldownModifier, ABaseFloatModifier) {}
REFLECT(MovementSpeedModifier, ABaseFloatModifier) {}
REFLECT(BurstProjectilesModifier, ABaseIntModifier) {}
REFLECT(ProjectileSpeedModifier, ABaseFloatModifier) {}
REFLECT(ProjectileSizeModifier, ABaseFloatModifier) {}
REFLECT(DodgeChanceModifier, ABaseFloatModifier) {}
REFLECT(CriticalChanceModifier, ABaseFloatModifier) {}
REFLECT(KnockBackChanceModifier, ABaseFloatModifier) {}
REFLECT(KnockBackForceMultiplierModifier, ABaseFloatModifier) {}
REFLECT(CriticalMultiplierModifier, ABaseFloatModifier) {}
REFLECT(PlayerMaxShieldModifier, ABaseFloatModifier) {}
REFLECT(RunCoinGainModifier, ABaseFloatModifier) {}
REFLECT(BuildAreaModifier, ABaseIntModifier) {}
REFLECT(FreeRerollModifier, ABaseIntModifier) {}
REFLECT(LaserDurationModifier, ABaseFloatModifier) {}
REFLECT(TotalHitsModifier, ABaseIntModifier) {}
REFLECT(HeroPowerModifier, ABaseFloatModifier) {}

}  // namespace Entities
