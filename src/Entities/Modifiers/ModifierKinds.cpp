/*
 * Registers the modifier kinds with the reflection system and ties each class to the name it has
 * in JSON. The second argument of REFLECT is the float or int base without its owner, so this list
 * has to agree with ModifierKinds.h on which kinds hold whole numbers. A kind added to the header
 * needs its own block here.
 */
#include "Entities/Modifiers/ModifierKinds.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

// The JSON name is spelled out even though it equals the class name, so a renamed class can keep
// the string and still match existing data.
REFLECT(MaxHealthModifier, AFloatModifier<>) {
    type.JsonName("MaxHealthModifier");
}
REFLECT(ChanceToApplyEffectModifier, AFloatModifier<>) {
    type.JsonName("ChanceToApplyEffectModifier");
}
REFLECT(SplashDamageValueModifier, AFloatModifier<>) {
    type.JsonName("SplashDamageValueModifier");
}
REFLECT(SplashRadiusModifier, AFloatModifier<>) {
    type.JsonName("SplashRadiusModifier");
}
REFLECT(SplashRadiusMultiplierModifier, AFloatModifier<>) {
    type.JsonName("SplashRadiusMultiplierModifier");
}
// An int kind, because its GetVariable returns an IntModifiableVariable. Changing the stat to
// float means changing this base, the class and the owner interface together.
REFLECT(ConcurrentProjectilesModifier, AIntModifier<>) {
    type.JsonName("ConcurrentProjectilesModifier");
}
REFLECT(MaxDelayedExplosionsModifier, AIntModifier<>) {
    type.JsonName("MaxDelayedExplosionsModifier");
}
REFLECT(BurstAttackSpeedModifier, AFloatModifier<>) {
    type.JsonName("BurstAttackSpeedModifier");
}
REFLECT(DamageModifier, AFloatModifier<>) {
    type.JsonName("DamageModifier");
}
REFLECT(ProjectilePierceCountModifier, AIntModifier<>) {
    type.JsonName("ProjectilePierceCountModifier");
}
REFLECT(ProjectileSplitSpawnProjectileCountModifier, AIntModifier<>) {
    type.JsonName("ProjectileSplitSpawnProjectileCountModifier");
}
REFLECT(LaserBounceCountModifier, AIntModifier<>) {
    type.JsonName("LaserBounceCountModifier");
}
// Int as well, unlike DamageModifier, which is float.
REFLECT(LaserDamageBonusPerBounceModifier, AIntModifier<>) {
    type.JsonName("LaserDamageBonusPerBounceModifier");
}
REFLECT(DotDurationModifier, AFloatModifier<>) {
    type.JsonName("DotDurationModifier");
}
REFLECT(FreezeDurationModifier, AFloatModifier<>) {
    type.JsonName("FreezeDurationModifier");
}
REFLECT(ProjectileSplitActivationsModifier, AIntModifier<>) {
    type.JsonName("ProjectileSplitActivationsModifier");
}
REFLECT(ProjectileSplitDamageKeptPctModifier, AFloatModifier<>) {
    type.JsonName("ProjectileSplitDamageKeptPctModifier");
}
REFLECT(CooldownModifier, AFloatModifier<>) {
    type.JsonName("CooldownModifier");
}
REFLECT(MovementSpeedModifier, AFloatModifier<>) {
    type.JsonName("MovementSpeedModifier");
}
REFLECT(BurstProjectilesModifier, AIntModifier<>) {
    type.JsonName("BurstProjectilesModifier");
}
REFLECT(ProjectileSpeedModifier, AFloatModifier<>) {
    type.JsonName("ProjectileSpeedModifier");
}
REFLECT(ProjectileSizeModifier, AFloatModifier<>) {
    type.JsonName("ProjectileSizeModifier");
}
REFLECT(DodgeChanceModifier, AFloatModifier<>) {
    type.JsonName("DodgeChanceModifier");
}
REFLECT(CriticalChanceModifier, AFloatModifier<>) {
    type.JsonName("CriticalChanceModifier");
}
REFLECT(KnockBackChanceModifier, AFloatModifier<>) {
    type.JsonName("KnockBackChanceModifier");
}
REFLECT(KnockBackForceMultiplierModifier, AFloatModifier<>) {
    type.JsonName("KnockBackForceMultiplierModifier");
}
// These eight were never given a short name: JSON writes them under their type's own.
REFLECT(CriticalMultiplierModifier, AFloatModifier<>) {}
// With an empty body, renaming this class or one of those below also changes its JSON name. To
// rename one and keep old data readable, give it a JsonName with the former name.
REFLECT(PlayerMaxShieldModifier, AFloatModifier<>) {}
REFLECT(RunCoinGainModifier, AFloatModifier<>) {}
REFLECT(BuildAreaModifier, AIntModifier<>) {}
REFLECT(FreeRerollModifier, AIntModifier<>) {}
REFLECT(LaserDurationModifier, AFloatModifier<>) {}
REFLECT(TotalHitsModifier, AIntModifier<>) {}
REFLECT(HeroPowerModifier, AFloatModifier<>) {}

}  // namespace Entities
