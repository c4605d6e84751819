/*
 * Turns a weapon and a target into the position and rotation that a shot starts with. A spawner
 * settles the starting point first, and a shared helper then makes the rotation from that and an
 * aim point, or from the weapon once the target is dead. The free aiming functions do the
 * arithmetic of leads, jitter and fans, and keep no state. Spawners compare and hash by kind and
 * settings, so a new setting belongs in both.
 */
#include "Entities/Level/Projectiles/ProjectileSpawners.h"

#include <typeindex>

#include "Engine/Core/HashOf.h"
#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/Projectiles/Projectiles.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/View/Camera/CameraService.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(AProjectileSpawner, Object) {}

REFLECT(AttachmentProjectileSpawner, AProjectileSpawner) {}

REFLECT(AttachmentToPlaneProjectileSpawner, AttachmentProjectileSpawner) {
    FIELD(_YOffset).Json("_YOffset");
}

REFLECT(HorizontalLineProjectileSpawner, AProjectileSpawner) {
    FIELD(_YZOffset).Json("YZOffset");
    FIELD(_XLimits).Json("XLimits");
    FIELD(_SetTargetYToProjectileY).Json("SetTargetYToProjectileY");
}

// Flight time is distance over speed: 20 units at 10 a second asks for the place 2 seconds ahead.
// The distance is to where the target is now, so the lead is an estimate.
Vector3 Aiming::GetPositionOnTarget(IDamageable& target, Vector3 from, float projectileSpeed) {
    const Vector3 now = target.GetRandomTargetPosition(from);
    if (!target.IsAlive() || projectileSpeed <= 0) return now;
    return target.GetRandomTargetPositionInTime(from, Distance(from, now) / projectileSpeed);
}

Quaternion Aiming::GetDirectionWithJitter(Quaternion direction, float jitterDegrees) {
    return direction * AngleAxis(Engine::Random::Range(-jitterDegrees, jitterDegrees), Vectors::UP);
}

float Aiming::FanSetting(std::span<const float> entries, int count) {
    // On an empty span `size() - 1` below would wrap round. With three entries, a count of 2 reads
    // entry 0, and a count of 5 is held to entry 2.
    if (count < 2 || entries.empty()) return 0;
    return entries[std::min<size_t>(entries.size() - 1, count - 2)];
}

float Aiming::FanSide(int index, Vector3 targetPosition) {
    return Math::Sign(targetPosition.x) * (index % 2 == 0 ? 1.0f : -1.0f);
}

// Integer division pairs the shots: indices 0 to 4 take 0, 1, 1, 2 and 2 steps. With an arc of 10
// and the target at positive x, they turn by 0, -10, 10, -20 and 20 degrees.
Quaternion Aiming::FanRotation(Quaternion straight, float arcAngle, int index, Vector3 targetPosition) {
    const int steps = (index + 1) / 2;
    return straight * AngleAxis(arcAngle * FanSide(index, targetPosition) * static_cast<float>(steps), Vectors::UP);
}

bool AProjectileSpawner::Equals(const AProjectileSpawner& other) const {
    // The kinds are compared first, as the overrides of HasEqualSettings cast `other` without a
    // check.
    return this == &other || (typeid(*this) == typeid(other) && HasEqualSettings(other));
}

size_t AProjectileSpawner::GetHashCode() const {
    return HashOf(std::type_index(typeid(*this)), GetSettingsHashCode());
}

bool AttachmentToPlaneProjectileSpawner::HasEqualSettings(const AProjectileSpawner& other) const {
    return _YOffset == static_cast<const AttachmentToPlaneProjectileSpawner&>(other)._YOffset;
}

size_t AttachmentToPlaneProjectileSpawner::GetSettingsHashCode() const {
    return HashOf(_YOffset);
}

bool HorizontalLineProjectileSpawner::HasEqualSettings(const AProjectileSpawner& other) const {
    const auto& line = static_cast<const HorizontalLineProjectileSpawner&>(other);
    return _YZOffset == line._YZOffset && _XLimits == line._XLimits &&
           _SetTargetYToProjectileY == line._SetTargetYToProjectileY;
}

size_t HorizontalLineProjectileSpawner::GetSettingsHashCode() const {
    return HashOf(_YZOffset.x, _YZOffset.y, _XLimits.x, _XLimits.y, _SetTargetYToProjectileY);
}

Quaternion AProjectileSpawner::GetRotationTowardsTarget(AAttachmentController<>& weapon, IUnit& target, Vector3 root,
                                                        Vector3 aimPoint) {
    if (target.IsAlive()) return LookRotation(aimPoint - root);
    const auto* ranged = Cast<RangedWeaponController>(&weapon);
    return ranged ? ranged->RotationObject().Rotation() : weapon.Owner().Rotation();
}

Vector3 AttachmentProjectileSpawner::GetPositionOnTarget(IUnit& target, Vector3 rootPosition, float projectileSpeed) {
    const Vector3 now = target.GetRandomTargetPosition(rootPosition);
    // Past this point `now` is not used: it answers only for a dead target, or for a speed that
    // gives no flight time.
    if (!target.IsAlive() || projectileSpeed <= 0) return now;
    // The flight is timed to a fresh pick of the target's points, as the shot will be aimed at one of them.
    const Vector3 timedTo = target.GetRandomTargetPosition(rootPosition);
    return target.GetRandomTargetPositionInTime(rootPosition, Distance(rootPosition, timedTo) / projectileSpeed);
}

ProjectileSpawnData AttachmentProjectileSpawner::GetProjectileSpawnData(const AProjectile*,
                                                                        AAttachmentController<>& weapon,
                                                                        IUnit& target) const {
    auto* origins = Cast<IShootOriginProvider>(&weapon);
    // Settled before the aim, since both the flight time and the direction are measured from the
    // point that StartFrom returns.
    const Vector3 position = StartFrom(origins ? origins->GetShootOrigin(true).Position() : weapon.Owner().Position());
    auto* ranged = Cast<RangedWeaponController>(&weapon);
    const Vector3 aimPoint =
        ranged ? GetPositionOnTarget(target, position, ranged->ProjectileSpeed()) : target.GetFrontPosition();
    const Quaternion rotation = GetRotationTowardsTarget(weapon, target, position, aimPoint);
    const float dispersion = ranged ? ranged->Config().DispersionAngle : 0;
    return {position, Math::Approximately(dispersion, 0) ? rotation : GetDirectionWithJitter(rotation, dispersion)};
}

SceneObject* AttachmentToPlaneProjectileSpawner::TryGetCameraTransform() const {
    // Until there is a camera service the result stays null, and the next call looks again.
    if (!_cameraTransform) {
        if (const Weak<CameraService> cameras = AGame::TryGetService<CameraService>()) {
            _cameraTransform = &cameras->GetCamera().Owner();
        }
    }
    return _cameraTransform.Get();
}

// Slides the muzzle along the camera's line of sight to the height `_YOffset`. With the camera at
// (0, 10, 0), the muzzle at (0, 2, 8) and an offset of 0, the sight is (0, -8, 8), the factor -2 /
// -8 = 0.25, and the start (0, 0, 10). A level sight would divide by zero, so the muzzle is kept.
Vector3 AttachmentToPlaneProjectileSpawner::StartFrom(Vector3 muzzle) const {
    const SceneObject* camera = TryGetCameraTransform();
    if (!camera) return muzzle;
    const Vector3 sight = muzzle - camera->Position();
    return sight.y == 0 ? muzzle : muzzle + sight * ((_YOffset - muzzle.y) / sight.y);
}

ProjectileSpawnData HorizontalLineProjectileSpawner::GetProjectileSpawnData(const AProjectile* projectile,
                                                                            AAttachmentController<>& weapon,
                                                                            IUnit& target) const {
    const auto* scalable = Cast<IScalableProjectile>(projectile);
    const float halfWidth = scalable ? scalable->CurrentProjectileDimensions().x / 2 : 0;
    const Vector3 front = target.GetFrontPosition();
    // Half the width comes off both limits, so that the shot's edges stay inside too: with limits
    // of -1 and 1 and a width of 0.5, a target at x = 3 gives 0.75.
    const Vector3 position{Math::Clamp(front.x, _XLimits.x + halfWidth, _XLimits.y - halfWidth),
                           _SetTargetYToProjectileY ? front.y : _YZOffset.x, _YZOffset.y};
    // Looking from the point at itself: straight up the road while the target lives.
    return {position, GetRotationTowardsTarget(weapon, target, position, position)};
}

}  // namespace Entities
