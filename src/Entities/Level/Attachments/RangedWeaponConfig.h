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

    const Ref<ITargetResolver>& GetTargetResolver() const override { return TargetResolver; }
    void SetTargetResolver(Ref<ITargetResolver> resolver) override { TargetResolver = std::move(resolver); }

    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    float GetWeaponDps(const AttributeFields& attributes, int level) const override;

    float WeaponRelativeRange() const override { return _WeaponRelativeRange; }
    void SetWeaponRelativeRange(float relativeRange) override { _WeaponRelativeRange = relativeRange; }
    /// For all the projectiles fired together but the first.
    float ConcurrentProjectileSpeedMultiplier() const { return _ConcurrentProjectilesSpeedMultiplier; }

    ToggleableField<float> FirstShotCooldownOverride;
    Ref<ITargetResolver> TargetResolver;
    RetargetingType Retargeting = RetargetingType::OnTargetLost;
    float RotationDurationPer180Degrees = 1;  ///< 0 turns at once.
    float RotationAccelerationDuration = 0.1f;
    bool InstantHit = false;
    Ref<ParticleSystem> InstantHitParticle;
    Ref<AProjectile> Projectile;
    Ref<AProjectileSpawner> ProjectileSpawner;
    // The first entry of these serves two projectiles fired together, and the last one every larger number.
    std::vector<float> ConcurrentProjectileArcAngles;
    std::vector<float> ConcurrentProjectileCenterOffset;
    float BurstShotCooldown = 0;

    // Driven by attributes.
    float ProjectileSpeed = 10;
    float ProjectileSize = 1;
    float DispersionAngle = 0;
    int ConcurrentProjectiles = 1;
    int BurstProjectiles = 1;

private:
    void CheckAmmunition(ContentCheck& check) const;

    float _WeaponRelativeRange = 1;  ///< 1 reaches across the whole arena.
    float _ConcurrentProjectilesSpeedMultiplier = 1;
};

}  // namespace Entities
