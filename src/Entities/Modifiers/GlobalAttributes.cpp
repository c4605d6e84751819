/*
 * Registers the attribute references of GlobalAttributes with the reflection system, each under
 * its member name and each marked as required. The list follows the order of the members and
 * accessors in the header, which makes a forgotten entry easy to spot.
 */
#include "Entities/Modifiers/GlobalAttributes.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(GlobalAttributes, EnhancedDataAsset) {
    FIELD(_HeroPower).Required();
    FIELD(_Damage).Required();
    FIELD(_Cooldown).Required();
    FIELD(_ProjectileSpeed).Required();
    FIELD(_ProjectileSize).Required();
    FIELD(_DamageFrequency).Required();
    // The alias is a second name for the same field. It is a plain string, so renaming the member
    // does not touch it, and the compiler does not check it.
    FIELD(_AttackDuration).Alias("_Duration").Required();
    FIELD(_TotalHits).Required();
    FIELD(_RelativeRange).Alias("_Range").Required();
    FIELD(_SweepingAngle).Required();
    FIELD(_DispersionAngle).Required();
    FIELD(_TargetCount).Required();
    FIELD(_ApplyEffectChance).Required();
    FIELD(_FreezeDuration).Required();
    FIELD(_SpeedEffectDuration).Required();
    FIELD(_BurnDuration).Required();
    FIELD(_PierceCount).Required();
    FIELD(_SplitSpawnProjectileCount).Required();
    FIELD(_MaxDelayedExplosionCount).Required();
    FIELD(_SplitActivationCount).Required();
    FIELD(_SplitDamageKept).Required();
    FIELD(_RedirectCount).Required();
    FIELD(_KnockBackChance).Required();
    FIELD(_KnockBackForceMultiplier).Required();
    FIELD(_SplashRadius).Required();
    // This alias and the next differ by one word but belong to different fields: the one with
    // "Radius" is the radius multiplier, the other the splash damage value.
    FIELD(_SplashRadiusMultiplier).Alias("_SplashDamageRadiusMultiplier").Required();
    FIELD(_SplashDamageValue).Alias("_SplashDamageMultiplier").Required();
    FIELD(_DotDamagePerSecond).Alias("_DotDamage").Required();
    FIELD(_DotDuration).Required();
    FIELD(_BurstProjectileGain).Required();
    FIELD(_ConcurrentProjectileGain).Required();
    FIELD(_HealthGain).Required();
    FIELD(_ShieldGain).Required();
    FIELD(_CoinGain).Required();
    FIELD(_BurstGain).Required();
    FIELD(_LaserBounceCount).Required();
    FIELD(_LaserDamageBonusPerBounce).Required();
}

}  // namespace Entities
