/*
 * Holds what a ranged weapon is configured with and offers it to the controller through a
 * read-only interface. Some values are plain settings, while the public fields are driven by
 * attributes and serve as base values or are read through getters. The controller copies the
 * target resolver and several base values once, when it initializes, and reads the other settings
 * it uses from here as it aims and fires. Changes to the copied ones therefore have to come before
 * that.
 */
#pragma once

#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Engine {
class ContentCheck;
class ParticleSystem;
}  // namespace Engine

namespace Entities {

class AProjectile;
class AProjectileSpawner;
class ITargetResolver;

/// When a projectile weapon looks for a new target, besides when it has lost one.
enum class RetargetingType { OnTargetLost, AlwaysAfterShot, AlwaysBeforeShot, Always };

/// What a projectile weapon reads of its settings.
class IRangedWeaponConfig : public virtual IWeaponConfig,
                            public virtual ITargetingRedadConfig,
                            public virtual IWeaponWithRangeConfig {
public:
    // Always matches both the moment before a shot and the one after it. OnTargetLost matches
    // neither, which leaves the firing loop's own test that the target is alive and in range.
    virtual RetargetingType Retargeting() const = 0;
    virtual float RotationDurationPer180Degrees() const = 0;
    virtual float RotationAccelerationDuration() const = 0;
    virtual bool InstantHit() const = 0;
    // May be null: the hit then deals its damage without an effect.
    virtual const Ref<ParticleSystem>& InstantHitParticle() const = 0;
    // These getters carry a prefix because the implementing class has public fields with the plain
    // names, and a class can't have a field and a method of the same name.
    virtual float GetProjectileSpeed() const = 0;
    virtual float GetProjectileSize() const = 0;
    virtual float GetDispersionAngle() const = 0;
    // May be null for a weapon that hits instantly; firing a projectile dereferences it.
    virtual const Ref<AProjectile>& Projectile() const = 0;
    virtual const Ref<AProjectileSpawner>& ProjectileSpawner() const = 0;
    virtual int GetConcurrentProjectiles() const = 0;
    virtual const std::vector<float>& ConcurrentProjectileArcAngles() const = 0;
    virtual const std::vector<float>& ConcurrentProjectileCenterOffset() const = 0;
    virtual float ConcurrentProjectileSpeedMultiplier() const = 0;
    virtual int GetBurstProjectiles() const = 0;
    virtual float BurstShotCooldown() const = 0;
    // The controller evaluates this with -1 as the fallback and takes any negative result as no
    // override, so 0 is a real value that skips the first wait.
    virtual const ToggleableField<float>& FirstShotCooldownOverride() const = 0;
};

/// The settings of a weapon that fires projectiles or hits instantly.
class RangedWeaponConfig final : public AWeaponWithRangeConfig, public IRangedWeaponConfig {
    REFLECTED(RangedWeaponConfig);

public:
    RangedWeaponConfig();

    const Ref<ITargetResolver>& GetTargetResolver() const override { return _TargetResolver; }
    // An initialized controller works on its own copy of the resolver, so a replacement only
    // reaches controllers initialized later.
    void SetTargetResolver(Ref<ITargetResolver> resolver) override { _TargetResolver = std::move(resolver); }

    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    float GetWeaponDps(const AttributeFields& attributes, int level) const override;

    float WeaponRelativeRange() const override { return _WeaponRelativeRange; }
    void SetWeaponRelativeRange(float relativeRange) override { _WeaponRelativeRange = relativeRange; }
    float WeaponRelativeMinimalRange() const override { return _WeaponRelativeMinimalRange; }
    void SetWeaponRelativeMinimalRange(float relativeRange) override { _WeaponRelativeMinimalRange = relativeRange; }
    /// For all the projectiles fired together but the first.
    float ConcurrentProjectileSpeedMultiplier() const override { return _ConcurrentProjectilesSpeedMultiplier; }

    /// In place of the cooldown before the first shot, when it is set.
    const ToggleableField<float>& FirstShotCooldownOverride() const override { return _FirstShotCooldownOverride; }
    RetargetingType Retargeting() const override { return _Retargeting; }
    /// 0 turns at once.
    float RotationDurationPer180Degrees() const override { return _RotationDurationPer180Degrees; }
    float RotationAccelerationDuration() const override { return _RotationAccelerationDuration; }
    bool InstantHit() const override { return _InstantHit; }
    const Ref<ParticleSystem>& InstantHitParticle() const override { return _InstantHitParticle; }
    const Ref<AProjectile>& Projectile() const override { return _Projectile; }
    const Ref<AProjectileSpawner>& ProjectileSpawner() const override { return _ProjectileSpawner; }
    // The first entry of these serves two projectiles fired together, and the last one every larger number.
    const std::vector<float>& ConcurrentProjectileArcAngles() const override { return _ConcurrentProjectileArcAngles; }
    // Looked up once per shot by the number fired, then applied to the whole fan, with the side
    // chosen for each projectile.
    const std::vector<float>& ConcurrentProjectileCenterOffset() const override {
        return _ConcurrentProjectileCenterOffset;
    }
    /// Seconds between the shots of a burst.
    float BurstShotCooldown() const override { return _BurstShotCooldown; }
    float GetProjectileSpeed() const override { return ProjectileSpeed; }
    float GetProjectileSize() const override { return ProjectileSize; }
    float GetDispersionAngle() const override { return DispersionAngle; }
    int GetConcurrentProjectiles() const override { return ConcurrentProjectiles; }
    int GetBurstProjectiles() const override { return BurstProjectiles; }

    // Driven by attributes.
    float ProjectileSpeed = 10;
    float ProjectileSize = 1;
    float DispersionAngle = 0;
    // Fired together at each shot of a burst: 2 here with bursts of 3 makes 6 projectiles per full
    // burst. An instant hit strikes once whatever this says.
    int ConcurrentProjectiles = 1;
    // Shots loaded each time the main cooldown runs out. Shots left over from the previous burst
    // are dropped, not added.
    int BurstProjectiles = 1;

private:
    void CheckAmmunition(ContentCheck& check) const;

    ToggleableField<float> _FirstShotCooldownOverride;
    Ref<ITargetResolver> _TargetResolver;
    RetargetingType _Retargeting = RetargetingType::OnTargetLost;
    // The turning speed is 180 divided by this, so 1 gives 180 degrees per second and 0.5 gives
    // 360. The controller handles 0 separately to avoid the division.
    float _RotationDurationPer180Degrees = 1;
    // The smoothing time of the turn, also added to its time limit: 90 degrees at the defaults may
    // take 0.5 + 0.1 = 0.6 seconds before the rotation is set to its goal.
    float _RotationAccelerationDuration = 0.1f;
    float _WeaponRelativeRange = 1;  ///< 1 reaches across the whole arena.
    float _WeaponRelativeMinimalRange = 0;
    bool _InstantHit = false;
    Ref<ParticleSystem> _InstantHitParticle;
    Ref<AProjectile> _Projectile;
    Ref<AProjectileSpawner> _ProjectileSpawner;
    std::vector<float> _ConcurrentProjectileArcAngles;
    std::vector<float> _ConcurrentProjectileCenterOffset;
    // With a speed of 10 and a multiplier of 0.8, the first projectile flies at 10 and the others
    // at 8.
    float _ConcurrentProjectilesSpeedMultiplier = 1;
    // Divided by the weapon's burst attack speed before use: 0.2 at a speed of 2 waits 0.1.
    float _BurstShotCooldown = 0;
};

}  // namespace Entities
