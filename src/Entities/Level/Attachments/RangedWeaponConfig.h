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

/// The settings of a weapon that fires projectiles or hits instantly.
class RangedWeaponConfig final : public AWeaponWithRangeConfig, public ITargetingRedadConfig {
    REFLECTED(RangedWeaponConfig);

public:
    RangedWeaponConfig();

    const Ref<ITargetResolver>& GetTargetResolver() const override { return _TargetResolver; }
    void SetTargetResolver(Ref<ITargetResolver> resolver) override { _TargetResolver = std::move(resolver); }

    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    float GetWeaponDps(const AttributeFields& attributes, int level) const override;

    float WeaponRelativeRange() const override { return _WeaponRelativeRange; }
    void SetWeaponRelativeRange(float relativeRange) override { _WeaponRelativeRange = relativeRange; }
    /// For all the projectiles fired together but the first.
    float ConcurrentProjectileSpeedMultiplier() const { return _ConcurrentProjectilesSpeedMultiplier; }

    /// In place of the cooldown before the first shot, when it is set.
    const ToggleableField<float>& FirstShotCooldownOverride() const { return _FirstShotCooldownOverride; }
    RetargetingType Retargeting() const { return _Retargeting; }
    /// 0 turns at once.
    float RotationDurationPer180Degrees() const { return _RotationDurationPer180Degrees; }
    float RotationAccelerationDuration() const { return _RotationAccelerationDuration; }
    bool InstantHit() const { return _InstantHit; }
    const Ref<ParticleSystem>& InstantHitParticle() const { return _InstantHitParticle; }
    const Ref<AProjectile>& Projectile() const { return _Projectile; }
    const Ref<AProjectileSpawner>& ProjectileSpawner() const { return _ProjectileSpawner; }
    // The first entry of these serves two projectiles fired together, and the last one every larger number.
    const std::vector<float>& ConcurrentProjectileArcAngles() const { return _ConcurrentProjectileArcAngles; }
    const std::vector<float>& ConcurrentProjectileCenterOffset() const { return _ConcurrentProjectileCenterOffset; }
    /// Seconds between the shots of a burst.
    float BurstShotCooldown() const { return _BurstShotCooldown; }

    // Driven by attributes.
    float ProjectileSpeed = 10;
    float ProjectileSize = 1;
    float DispersionAngle = 0;
    int ConcurrentProjectiles = 1;
    int BurstProjectiles = 1;

private:
    void CheckAmmunition(ContentCheck& check) const;

    ToggleableField<float> _FirstShotCooldownOverride;
    Ref<ITargetResolver> _TargetResolver;
    RetargetingType _Retargeting = RetargetingType::OnTargetLost;
    float _RotationDurationPer180Degrees = 1;
    float _RotationAccelerationDuration = 0.1f;
    float _WeaponRelativeRange = 1;  ///< 1 reaches across the whole arena.
    bool _InstantHit = false;
    Ref<ParticleSystem> _InstantHitParticle;
    Ref<AProjectile> _Projectile;
    Ref<AProjectileSpawner> _ProjectileSpawner;
    std::vector<float> _ConcurrentProjectileArcAngles;
    std::vector<float> _ConcurrentProjectileCenterOffset;
    float _ConcurrentProjectilesSpeedMultiplier = 1;
    float _BurstShotCooldown = 0;
};

}  // namespace Entities
