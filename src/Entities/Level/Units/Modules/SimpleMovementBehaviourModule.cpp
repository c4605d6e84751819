/*
 * Walks an enemy towards the wall and stops it there, or earlier where its shortest projectile
 * weapon reaches. Initialize fixes the target speed and the change per step, and enabling works
 * out the end point. Those numbers lie in a WalkStep, of which the enemy may hold a copy, so
 * changes to speed or end are followed by FollowWalk. Each physics step then steers the body from
 * the WalkStep alone.
 */
#include "Entities/Level/Units/Modules/SimpleMovementBehaviourModule.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/Modules/WeaponBehaviourModule.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(SimpleMovementBehaviourModule, AUnitBehaviourModule) {
    FIELD(_UseDynamicSpeed);
    FIELD(_Speed);
    FIELD(_MinTimeToReachPlayer).Json("MinTimeToReachPlayer");
    FIELD(_MaxTimeToReachPlayer).Json("MaxTimeToReachPlayer");
    FIELD(_Acceleration);
    FIELD(_MoveDistanceFromPlayerSafeBuffer);
}

CreatedInstances SimpleMovementBehaviourModule::CreateInstances(std::optional<bool>) {
    // Dropping the override means that a walk nested in another module still starts by its
    // authored StartEnabled.
    return Finish(New<SimpleMovementBehaviourModuleInstance>(), std::nullopt);
}

void SimpleMovementBehaviourModuleInstance::Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                                                       AUnitControllerModuleData<>* data) {
    AUnitBehaviourModuleInstance<SimpleMovementBehaviourModule>::Initialize(controller, module, data);
    const SimpleMovementBehaviourModule& walk = BehaviourModule();
    _targetSpeed = walk._Speed;
    if (walk._UseDynamicSpeed) {
        const float seconds = Engine::Random::Range(walk._MinTimeToReachPlayer, walk._MaxTimeToReachPlayer);
        // An arena of 60 crossed in 30 to 40 seconds gives a speed between 2 and 1.5. The time is
        // drawn once per instance, so enemies of one kind differ.
        _targetSpeed = controller.GetRunInstance()->ArenaSize / seconds;
    }
    // An acceleration of 5 with a step of 0.02 seconds would allow a change of 0.1 per step.
    _step.Change = walk._Acceleration * Time::FIXED_DELTA_TIME;
    // Needs the target speed set above. The listener only hears later changes, so the first value
    // is worked out here.
    RefreshSpeed();
    controller.MovementSpeed().ValueChanged.AddListener(this, &SimpleMovementBehaviourModuleInstance::RefreshSpeed);
}

// The stat computes its value only when its modifiers change, and says so each time.
void SimpleMovementBehaviourModuleInstance::RefreshSpeed() {
    EnemyController& enemy = Controller();
    _step.Speed = _targetSpeed * enemy.MovementSpeed();
    enemy.FollowWalk(*this, IsActive());
}

void SimpleMovementBehaviourModuleInstance::OnBehaviourEnabled() {
    EnemyController& enemy = Controller();
    // The end is set before FollowWalk, so that the enemy is handed the new one. It is worked out
    // again at each enable while the enemy lives.
    if (enemy.IsAlive()) SetFinalPosition(enemy);
    enemy.FollowWalk(*this, true);
    // Its weapon's step reads where the walk ends.
    if (enemy.IsAlive()) enemy.RefreshWeaponWake();
}

// Called while it is still active.
void SimpleMovementBehaviourModuleInstance::OnBehaviourDisabled() {
    Controller().FollowWalk(*this, false);
}

void SimpleMovementBehaviourModuleInstance::SetFinalPosition(const EnemyController& enemy) {
    const RunInstance& run = *enemy.GetRunInstance();
    // The body's position stops at End, but it is the front that should meet the wall, so the
    // distance between them is added.
    const float reach = std::abs(enemy.Position().z - enemy.GetFrontPosition().z);
    // With the wall's front at 2, a reach of 0.5 and a buffer of 0.05, End is 2.45. A front on the
    // wall's side of the body then stops at 1.95, just past the wall's.
    _step.End = run.Player()->GetFrontPosition().z + reach - BehaviourModule()._MoveDistanceFromPlayerSafeBuffer;
    if (!enemy.HasRangedWeapon() || !UnitDefinition().StopMovingWhenInRangeToAttack()) return;
    const std::vector<WeaponBehaviourModuleInstance*> weapons = RangedWeapons();
    if (weapons.empty()) return;
    // The shortest range is used so that every projectile weapon reaches from the stop. Ranges of
    // 0.3 and 0.5 in an arena of 20 add 6, moving an End of 2.45 to 8.45.
    _step.End +=
        run.ArenaSize * std::ranges::min(weapons, {}, &WeaponBehaviourModuleInstance::RelativeRange)->RelativeRange();
}

std::vector<WeaponBehaviourModuleInstance*> SimpleMovementBehaviourModuleInstance::RangedWeapons() const {
    auto weapons =
        Controller().GetBehaviours<WeaponBehaviourModuleInstance>(&WeaponBehaviourModuleInstance::RangedWeapon);
    return {weapons.begin(), weapons.end()};
}

Task<> SimpleMovementBehaviourModuleInstance::Behaviour(EnemyController& enemy, const CancellationToken&) {
    WalkStep::Take(enemy, _step);
    return {};
}

void WalkStep::Take(EnemyController& enemy, const WalkStep& walk) {
    if (BodyInWorld row = enemy.RowBody()) {
        Take(enemy, row, walk);
    } else {
        Take(enemy, enemy.PhysicsBody(), walk);
    }
}

template <class Body>
void WalkStep::Take(EnemyController& enemy, Body& body, const WalkStep& walk) {
    const Vector3 position = body.Position();
    // The animation stops slightly before the body does: with End at 2.45, a body at 2.6 is still
    // steered but no longer plays its walk.
    enemy.PlayWalkingAnimation(position.z - walk.End > STOPS_WALKING_WITHIN);

    // At its end, one still walking on is stopped there; one standing, or pushed back or aside, is steered again.
    if (position.z <= walk.End && body.Velocity().z < 0) {
        body.SetVelocity(Vectors::ZERO);
        // Undoes the overshoot of the last step: a body that got to 2.4 is put back at 2.45.
        body.MovePosition({position.x, position.y, walk.End});
    } else {
        body.SetVelocity(walk.Steer(body.Velocity()));
    }
}

bool SimpleMovementBehaviourModuleInstance::HasArrived(float z) const {
    return z <= _step.End;
}

Vector3 SimpleMovementBehaviourModuleInstance::GetPositionInTime(float time) const {
    EnemyController& enemy = Controller();
    Vector3 position = enemy.Position();
    if (!IsActive()) return position;
    position += enemy.Owner().Forward() * (_targetSpeed * time);
    // Keeps a long look ahead from passing the stop: from 10 at speed 2 towards the wall, 5
    // seconds would give 0, but an End of 2.45 gives 2.45.
    position.z = std::max(position.z, _step.End);
    return position;
}

}  // namespace Entities
