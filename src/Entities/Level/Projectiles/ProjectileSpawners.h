#pragma once

#include <span>

#include "Entities/Level/Attachments/AttachmentTemplates.h"
#include "Entities/Prelude.h"

namespace Entities {

class AProjectile;
class IDamageable;
class IUnit;
class RangedWeaponController;

/// Where a shot starts, and which way it leaves.
struct ProjectileSpawnData {
    Vector3 Position;
    Quaternion Rotation;
};

/// How shots are aimed and spread, by weapons and by the hit modifiers that turn or split them.
namespace Aiming {

/// Where the target will be when a projectile that leaves `from` now arrives.
Vector3 GetPositionOnTarget(IDamageable& target, Vector3 from, float projectileSpeed);
/// Turned about its own up axis by a random angle of up to that many degrees either way.
Quaternion GetDirectionWithJitter(Quaternion direction, float jitterDegrees);
/// The entry for a fan of `count`: the first serves two, the last every larger number. 0 for one, or without entries.
float FanSetting(std::span<const float> entries, int count);
/// Alternately 1 and -1, beginning with the side of the road that the target is on.
float FanSide(int index, Vector3 targetPosition);
/// The first goes straight on; the others take turns on either side, one `arcAngle` further every two.
Quaternion FanRotation(Quaternion straight, float arcAngle, int index, Vector3 targetPosition);

}  // namespace Aiming

/// Decides how a projectile weapon's shots start.
class AProjectileSpawner : public virtual Object {
    REFLECTED(AProjectileSpawner);

public:
    /// For a shot of `projectile`, a template (none for an instant hit), that `weapon` fires at `target`.
    virtual ProjectileSpawnData GetProjectileSpawnData(const AProjectile* projectile, AAttachmentController<>& weapon,
                                                       IUnit& target) const = 0;

    /// Of the same kind with the same settings.
    bool Equals(const AProjectileSpawner& other) const;
    bool operator==(const AProjectileSpawner& other) const { return Equals(other); }
    /// Agrees with Equals.
    size_t GetHashCode() const;

    /// Along the line from `root` to `aimPoint` while the target lives (no turn when they coincide); otherwise the
    /// way the weapon's turning part faces, or the weapon itself when it has none.
    static Quaternion GetRotationTowardsTarget(AAttachmentController<>& weapon, IUnit& target, Vector3 root,
                                               Vector3 aimPoint);

protected:
    /// `other` is of this one's kind.
    virtual bool HasEqualSettings(const AProjectileSpawner& other) const { return true; }
    virtual size_t GetSettingsHashCode() const { return 0; }
};

/// From the muzzle, straight at where the target will be.
class AttachmentProjectileSpawner : public AProjectileSpawner {
    REFLECTED(AttachmentProjectileSpawner);

public:
    ProjectileSpawnData GetProjectileSpawnData(const AProjectile* projectile, AAttachmentController<>& weapon,
                                               IUnit& target) const override;

    static Vector3 GetPositionOnTarget(IUnit& target, Vector3 rootPosition, float projectileSpeed);
    static Quaternion GetDirectionWithJitter(Quaternion baseDirection, float jitterDegrees) {
        return Aiming::GetDirectionWithJitter(baseDirection, jitterDegrees);
    }

protected:
    virtual Vector3 StartFrom(Vector3 muzzle) const { return muzzle; }
};

/// From the point of a level plane that the camera sees behind the muzzle, so that shots skim the road.
class AttachmentToPlaneProjectileSpawner final : public AttachmentProjectileSpawner {
    REFLECTED(AttachmentToPlaneProjectileSpawner);

public:
    /// The camera service's camera, kept from the first time that there is one. Null before.
    SceneObject* TryGetCameraTransform() const;

protected:
    bool HasEqualSettings(const AProjectileSpawner& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    Vector3 StartFrom(Vector3 muzzle) const override;

    float _YOffset = 0;
    mutable Weak<SceneObject> _cameraTransform;
};

/// Straight up the road, from the point of a line across it that is level with the target.
class HorizontalLineProjectileSpawner final : public AProjectileSpawner {
    REFLECTED(HorizontalLineProjectileSpawner);

public:
    ProjectileSpawnData GetProjectileSpawnData(const AProjectile* projectile, AAttachmentController<>& weapon,
                                               IUnit& target) const override;

protected:
    bool HasEqualSettings(const AProjectileSpawner& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    Vector2 _YZOffset;
    Vector2 _XLimits{-1, 1};
    bool _SetTargetYToProjectileY = false;
};

}  // namespace Entities
