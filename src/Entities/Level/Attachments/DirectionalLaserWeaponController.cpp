#include "Entities/Level/Attachments/DirectionalLaserWeaponController.h"

#include "Engine/Math/Math.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/Attachments/LaserBeamController.h"
#include "Entities/Level/Units/IUnit.h"

namespace Entities {

REFLECT(DirectionalLaserWeaponController, ALaserWeaponController<>) {}

namespace {

constexpr float UNLIMITED_LENGTH = 100;
constexpr float SECONDS_TO_SETTLE = 0.1f;

}  // namespace

void DirectionalLaserWeaponController::OnInitialized() {
    ALaserWeaponController<>::OnInitialized();
    _laserDuration.SetBaseValue(Config().Duration);
}

std::vector<AModifiableVariable<>*> DirectionalLaserWeaponController::GetAllModifiableVariables() {
    return StatsWith({&_laserDuration, &TotalHits()});
}

Task<> DirectionalLaserWeaponController::FollowTarget(CancellationToken token) {
    while (!_target || !_cooldown.IsDone()) {
        if (!HasLiveTarget()) co_await AcquireTarget(false, token);
        if (_target) {
            _laserTargetingPos = AimPoint();
            FacePoint(_laserTargetingPos);
        }
        ShowReload();
        co_await NextFrame(token);
    }
}

Task<> DirectionalLaserWeaponController::SwingBack(CancellationToken token) {
    const float from = CurrentTargetingAngle();
    const float to = IsSweeping() ? -HalfSweep() : 0;
    // A cooldown that is over at once (the first, or one reset by the boost) spends no frame here.
    while (!_cooldown.IsDone()) {
        co_await NextFrame(token);
        // In the last second of the cooldown; the frame that ends it brings the turret onto its mark.
        FaceAngle(Math::LerpAngle(from, to, Math::Clamp01(1 - CurrentCooldown())));
        ShowReload();
    }

    // Short of its mark only when the cooldown was over at once. The yaw reads from 0 to 360: the mark is taken on the
    // same side of the turn's seam.
    const float yaw = CurrentTargetingAngle();
    if (!Math::Approximately(yaw, yaw + Math::DeltaAngle(yaw, to)))
        co_await RotateToAngle(to, SECONDS_TO_SETTLE, token);
}

void DirectionalLaserWeaponController::OnBeamStarted() {
    if (!IsTargetingLaser()) FaceAngle(-HalfSweep());
}

void DirectionalLaserWeaponController::UpdateBeam() {
    AdvanceAndTurn();
    const Ray ray(_FireOrigin->Position(), _FireOrigin->Forward());
    const float radius = ProjectileSize().BaseValue() * HIT_CAST_SIZE_MULTIPLIER;
    const float length = BeamLength();
    const std::vector<LayerMask> masks = CollisionMasks();

    // Each mask is cast on its own: the first unit on each is struck, and the last mask to meet one ends the beam. A
    // unit on two masks is struck twice.
    std::vector<IDamageable*> targets;
    float reach = length;
    if (!Config().Piercing()) {
        for (const LayerMask mask : masks) {
            const std::optional<RaycastHit> hit = Physics::SphereCast(ray, radius, length, mask);
            if (IDamageable* first = hit ? CombatUtility::TryGetDamageableFromCollider(*hit->HitCollider) : nullptr) {
                reach = Distance(ray.origin, hit->Point);
                targets.push_back(first);
            }
        }
    }
    const Vector3 end = ray.origin + ray.direction * reach;
    SetLaserEndPos(end);

    const std::optional<float> seconds = TakeTick();
    if (!seconds) return;
    if (Config().Piercing()) {
        for (const LayerMask mask : masks) {
            for (const Collider* collider : Physics::OverlapCapsule(ray.origin, end, radius, mask)) {
                if (IDamageable* unit = CombatUtility::TryGetDamageableFromCollider(*collider)) targets.push_back(unit);
            }
        }
    }
    DamageTargets(targets, _laserDuration > 0 ? *seconds / _laserDuration : 1);
}

void DirectionalLaserWeaponController::AdvanceAndTurn() {
    if (IsSweeping()) {
        const float step = _laserDuration > 0 ? Time::DeltaTime() / _laserDuration : 1;
        _currentProgress = Math::Clamp01(_currentProgress + step);
        return FaceAngle(Math::LerpAngle(-HalfSweep(), HalfSweep(), _currentProgress));
    }
    SetProgressByHits();
    if (IsTargetingLaser()) FacePoint(_laserTargetingPos);
}

float DirectionalLaserWeaponController::BeamLength() {
    if (Config().UnlimitedLaserLength()) return UNLIMITED_LENGTH;
    const IUnit* owner = OwnerUnit();
    const float toFront = owner ? owner->GetFrontPosition().z - _FireOrigin->Position().z : 0;
    return toFront + CalculateRealRange(Config().WeaponRelativeRange());
}

}  // namespace Entities
