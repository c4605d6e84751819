/*
 * Chooses a weapon's target so that its shots are spread over the enemies. GetTargetByFilter
 * collects the candidates, sets aside those in _hitEnemies and takes the best of the rest by the
 * ordering in force. HandleTargetFiredAt adds to _hitEnemies, and once every candidate is in it
 * the round starts over. Ordering by angle can also demand a clear line of sight.
 */
#include "Entities/Level/TargetResolvers/DistributeEnemyResolver.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyController.h"

namespace Entities {

REFLECT(DistributeEnemyResolver, ATargetResolver) {
    type.JsonName("DistributeEnemyResolver");
    FIELD(_RequireLineOfSight);
    FIELD(_InitialOrdering);
    FIELD(_OrderingDuringBurst);
}

namespace {

/// How a weapon stands, for judging what it could hit by turning. One without a turret looks from where it stands:
/// a sight line drawn from the world's origin would tell nothing about what it can hit.
struct AimFrame {
    AimFrame(const SceneObject& owner, RangedWeaponController* weapon)
        : Position(owner.Position()), Aim(owner.Forward()), Pivot(Position) {
        if (!weapon) return;
        const SceneObject& turning = weapon->RotationObject();
        Aim = turning.Forward();
        Pivot = turning.Position();
        // Kept in the turret's local space, so Sees can turn it towards each enemy in question.
        MuzzleOffset = turning.InverseTransformPoint(weapon->GetShootOrigin(false).Position());
    }

    /// Whether no other enemy of its layer stands in the way.
    bool Sees(IUnit& enemy, float maxDistance) const {
        const Vector3 toEnemy = enemy.Position() - Position;
        // Where the muzzle would be once the turret faced this enemy, not where it is now.
        const Vector3 muzzle = Pivot + LookRotation(toEnemy) * MuzzleOffset;
        // The ray is level and at the enemy's height: with the muzzle at height 3 and the enemy at
        // 0, it starts and stays at 0, so it does not pass over what stands between.
        const Ray ray({muzzle.x, enemy.Position().y, muzzle.z}, {toEnemy.x, 0, toEnemy.z});
        const auto hit = Physics::Raycast(ray, maxDistance, LayerMask::Of(enemy.RootObject().Layer()));
        // A ray that hits nothing counts as clear. Only the enemy's own layer is tested, so
        // objects on other layers do not block.
        return !hit || CombatUtility::TryGetDamageableFromCollider(*hit->HitCollider) == &enemy;
    }

    Vector3 Position;
    Vector3 Aim;
    Vector3 Pivot;
    Vector3 MuzzleOffset;
};

}  // namespace

IUnit* DistributeEnemyResolver::GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner,
                                                  const TargetFilter& filter) {
    using enum TargetPriorityOrdering;
    auto* weapon = Cast<RangedWeaponController>(&owner);
    const AimFrame frame(owner.Owner(), weapon);
    const TargetPriorityOrdering ordering =
        weapon && weapon->IsBurstInProgress() ? _OrderingDuringBurst : _InitialOrdering;
    // The first ordering is always made, even when a burst orders again.
    for (const TargetPriorityOrdering used : {_InitialOrdering, ordering}) {
        // The range test relies on Closest and ClosestByAngle being the lowest and highest values.
        // It throws before any list is touched.
        if (used < Closest || used > ClosestByAngle) throw std::out_of_range("Unknown target priority ordering");
    }

    _potentialTargets.clear();
    for (const Ref<EnemyController>& enemy : run.Enemies()) {
        if (!IsCandidate(*enemy, filter)) continue;
        const Vector3 toEnemy = enemy->Position() - frame.Position;
        const bool wasHit = std::ranges::find(_hitEnemies, Weak<IUnit>(enemy)) != _hitEnemies.end();
        _potentialTargets.push_back({.Target = enemy.Get(),
                                     .WasHit = wasHit,
                                     .SqrDistance = SqrMagnitude(toEnemy),
                                     .AngularDistance = ordering == ClosestByAngle ? Angle(frame.Aim, toEnemy) : 0});
    }
    // Must come before the next test: all_of is true for an empty list, and would wipe the record
    // of hits whenever no enemy is in reach.
    if (_potentialTargets.empty()) return nullptr;
    // With A and B hit and C not, only C remains. With all three hit, the record is cleared and
    // all three may be chosen again.
    if (std::ranges::all_of(_potentialTargets, &PotentialTarget::WasHit)) {
        _hitEnemies.clear();
    } else {
        std::erase_if(_potentialTargets, [](const PotentialTarget& potential) { return potential.WasHit; });
    }

    // Rays are cast best target first, and only until one gets through.
    IUnit* best = nullptr;
    const auto key = [ordering](const PotentialTarget& potential) { return potential.Key(ordering); };
    while (!_potentialTargets.empty()) {
        const auto next = std::ranges::min_element(_potentialTargets, {}, key);
        // The first pick is kept as the answer in case no candidate turns out to be in sight.
        if (!best) best = next->Target;
        // Sight matters only when ordering by angle; otherwise the first pick is final.
        if (ordering != ClosestByAngle || !_RequireLineOfSight) break;
        next->HasLineOfSight = frame.Sees(*next->Target, run.ArenaSize);
        if (*next->HasLineOfSight) return next->Target;
        // Dropping the blocked enemy makes the next smallest angle come up, and lets the loop end.
        _potentialTargets.erase(next);
    }
    return best;
}

float DistributeEnemyResolver::PotentialTarget::Key(TargetPriorityOrdering ordering) const {
    using enum TargetPriorityOrdering;
    if (ordering == ClosestByAngle) return AngularDistance;
    // The smallest key wins, so Furthest negates: squares of 4 and 25 become -4 and -25, and the
    // farther enemy is taken.
    return ordering == Furthest ? -SqrDistance : SqrDistance;
}

void DistributeEnemyResolver::HandleTargetFiredAt(RunInstance&, AAttachmentController<>&, IUnit& target) {
    // An enemy fired at twice is listed twice, which changes nothing, as the list is only searched
    // for its presence.
    _hitEnemies.emplace_back(&target);
}

}  // namespace Entities
