#include "Entities/Level/Attachments/TrackingLaserWeaponController.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/Attachments/LaserBeamController.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyController.h"

namespace Entities {

REFLECT(TrackingLaserWeaponController, ALaserWeaponController<>) {}

void TrackingLaserWeaponController::OnInitialized() {
    ALaserWeaponController<>::OnInitialized();
    _laserBounceCount.SetBaseValue(Config().BounceCount);
}

std::vector<AModifiableVariable<>*> TrackingLaserWeaponController::GetAllModifiableVariables() {
    return StatsWith({&TotalHits(), &_laserBounceCount});
}

Task<> TrackingLaserWeaponController::Aim(CancellationToken token) {
    while (!_target || !_cooldown.IsDone()) {
        // What is left of a beam is spent at any distance.
        if (!HasLiveTarget()) co_await AcquireTarget(_currentProgress > 0, token);
        if (!HasLiveTarget()) continue;
        FacePoint(AimPoint());
        ShowReload();
        co_await NextFrame(token);
    }
}

Task<> TrackingLaserWeaponController::LaserActivatedRoutine(CancellationToken token, IUnit& target) {
    _target = &target;
    return ALaserWeaponController<>::LaserActivatedRoutine(token);
}

void TrackingLaserWeaponController::UpdateBeam() {
    // One aim point a frame: the turret faces where the beam goes.
    const Vector3 aimPoint = AimPoint();
    SetProgressByHits();
    FacePoint(aimPoint);
    const std::vector<Vector3> points = BeamPoints(aimPoint);
    Draw(points);
    if (!TakeTick()) return;
    const int multiplier = std::max<int>(_laserBounceCount, 0) * Config().DamageBonusPerBounce + 1;
    DamageTargets(UnitsAlong(points), static_cast<float>(multiplier));
}

std::vector<Vector3> TrackingLaserWeaponController::BeamPoints(Vector3 aimPoint) const {
    const Vector3 origin = _FireOrigin->Position();
    if (_laserBounceCount < 1) return {origin, aimPoint};

    // The target stands in the run's list at no distance from itself, so the chain starts with it.
    std::vector<IUnit*> enemies;
    for (const Ref<EnemyController>& enemy : CurrentRun()->Enemies()) {
        if (enemy) enemies.push_back(enemy.Get());
    }
    std::vector<Vector3> points{origin};
    // A target outside the list, such as an aimed point, is the first link all the same.
    const bool listed = std::ranges::find(enemies, _target.Get()) != enemies.end();
    if (!listed) points.push_back(aimPoint);
    for (const IUnit* link : GetTargetsForBounce(enemies, _laserBounceCount + (listed ? 1 : 0), *_target)) {
        points.push_back(link == _target.Get() ? aimPoint : link->GetRandomTargetPosition(origin));
    }
    return points;
}

std::vector<IUnit*> TrackingLaserWeaponController::GetTargetsForBounce(std::vector<IUnit*>& enemies, int attackTargets,
                                                                       const IUnit& lastTarget) {
    std::vector<IUnit*> chain;
    Vector3 from = lastTarget.Position();
    while (std::ssize(chain) < attackTargets && !enemies.empty()) {
        const auto nearest = std::ranges::min_element(
            enemies, {}, [&from](const IUnit* unit) { return SqrMagnitude(unit->Position() - from); });
        from = chain.emplace_back(*nearest)->Position();
        enemies.erase(nearest);
    }
    return chain;
}

void TrackingLaserWeaponController::Draw(std::span<const Vector3> points) {
    if (_laserBounceCount < 1) {
        SetLaserEndPos(points.back());
    } else if (Config().LaserBounceType() == TrackingLaserWeaponConfig::BounceType::Sharp) {
        _LaserBeamController->UpdateBeam(points);
    } else {
        _LaserBeamController->UpdateBeamCurve(points, Config().BounceCurveResolutionPerSegment());
    }
}

std::vector<IDamageable*> TrackingLaserWeaponController::UnitsAlong(std::span<const Vector3> points) {
    // Along each straight piece, whatever curve is drawn, and on each of the tower's masks in turn: a unit is struck
    // once a tick, in the order in which the rays first meet it.
    const std::vector<LayerMask> masks = CollisionMasks();
    std::vector<IDamageable*> units;
    for (size_t next = 1; next < points.size(); ++next) {
        const Vector3& from = points[next - 1];
        const Vector3& to = points[next];
        for (const LayerMask mask : masks) {
            for (const RaycastHit& hit : Physics::RaycastAll(Ray(from, to - from), Distance(from, to), mask)) {
                IDamageable* unit = CombatUtility::DamageableOn(hit.HitCollider->Owner());
                if (unit && std::ranges::find(units, unit) == units.end()) units.push_back(unit);
            }
        }
    }
    return units;
}

}  // namespace Entities
