/*
 * Binds the ranged weapon settings to their JSON names, checks that the weapon has something to
 * fire, and feeds attribute values into the fields they drive. It also estimates damage per second
 * from the damage and cooldown found for a level. The controller reads the resulting values when
 * it initializes and while it fires.
 */
#include "Entities/Level/Attachments/RangedWeaponConfig.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Projectiles/ProjectileSpawners.h"
#include "Entities/Level/TargetResolvers/ITargetResolver.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(RangedWeaponConfig, AWeaponWithRangeConfig) {
    type.Check(&RangedWeaponConfig::CheckAmmunition);
    FIELD(_FirstShotCooldownOverride).Json("FirstShotCooldownOverride");
    FIELD(_TargetResolver).Json("TargetResolver").Alias("_TargetFilter").Required();
    FIELD(_Retargeting).Json("Retargeting");
    FIELD(_RotationDurationPer180Degrees).Json("RotSpd");
    FIELD(_RotationAccelerationDuration).Json("RotAccDur");
    // Both relative ranges are fractions, bounded to 0 and 1 here on the reflected fields; the
    // setters store what they are given.
    FIELD(_WeaponRelativeRange).Json("RelativeRange").Alias("RelativeRange").Min(0).Max(1);
    FIELD(_WeaponRelativeMinimalRange).Json("MinRelativeRange").Alias("RelativeMinimalRange").Min(0).Max(1);
    FIELD(_InstantHit).Json("InstantHit");
    FIELD(_InstantHitParticle);
    FIELD(_Projectile);
    FIELD(_ProjectileSpawner).Json("ProjectileSpawner");
    FIELD(_ConcurrentProjectileArcAngles).Json("ConcurrentProjectileArcAngles").Replace();
    FIELD(_ConcurrentProjectileCenterOffset).Json("ConcurrentProjectileCenterOffset").Replace();
    FIELD(_ConcurrentProjectilesSpeedMultiplier).Json("ConcurrentProjectileSpeedMult");
    FIELD(_BurstShotCooldown).Json("BurstShotCooldown");
    FIELD(ProjectileSpeed).Json("ProjectileSpeed");
    FIELD(ProjectileSize).Json("ProjectileSize");
    FIELD(DispersionAngle).Json("DispersionAngle");
    FIELD(ConcurrentProjectiles).Json("ConcurrentProjectiles");
    FIELD(BurstProjectiles).Json("BurstProjectiles");
}

// The controller asks the spawner for a position before every shot, instant hits included, and
// does so without a null check, so a default is in place from the start.
RangedWeaponConfig::RangedWeaponConfig() : _ProjectileSpawner(New<AttachmentProjectileSpawner>()) {}

void RangedWeaponConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    // The base class sees the attribute first; the routes below add the fields that this class
    // declares.
    AWeaponWithRangeConfig::ApplyAttribute(attribute, value);
    // A controller copies speed, size and both projectile counts into its own variables in
    // OnInitialized, so a value routed after that doesn't reach it through that copy.
    RouteAttribute(attribute, value, GlobalAttributes::ProjectileSpeed(), ProjectileSpeed);
    RouteAttribute(attribute, value, GlobalAttributes::ProjectileSize(), ProjectileSize);
    RouteAttribute(attribute, value, GlobalAttributes::BurstProjectileGain(), BurstProjectiles);
    RouteAttribute(attribute, value, GlobalAttributes::ConcurrentProjectileGain(), ConcurrentProjectiles);
    RouteAttribute(attribute, value, GlobalAttributes::DispersionAngle(), DispersionAngle);
}

float RangedWeaponConfig::GetWeaponDps(const AttributeFields& attributes, int level) const {
    const auto found = FindDamageAndCooldown(attributes, level);
    // Finding no damage and cooldown counts as 0 without an error, unlike a cooldown that is found
    // but not positive.
    if (!found) return 0;
    const auto [damage, cooldown] = *found;
    // 30 damage with a cooldown of 1.5 gives 20. Burst and concurrent counts are not multiplied in
    // at this step.
    if (cooldown > 0) return damage / cooldown;
    Debug::LogErrorFormat("Cooldown for {} must be greater than zero", ToString());
    return 0;
}

void RangedWeaponConfig::CheckAmmunition(ContentCheck& check) const {
    // Either one is enough. With both set, the controller's Shoot takes the instant hit.
    if (!Projectile() && !InstantHit()) check.Report("A ranged weapon needs a Projectile, or InstantHit");
}

}  // namespace Entities
