/*
 * Walks a unit towards the base by setting its velocity in each physics step, then halts it and
 * enables its weapon. EnableBehaviour works out the stopping z once, and Step and
 * GetPositionInTime both hold to it. Initialize must come before EnableBehaviour, because the
 * firing line is measured from the run's player.
 */
#include "Entities/Level/Units/Brains/SimpleMoveBrainController.h"

#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/Brains/BrainController.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(ABrainController, Component) {}
REFLECT(ATaskBrainController, ABrainController) {}

REFLECT(SimpleMoveBrainController, ATaskBrainController) {
    FIELD(_Rigidbody).Required();
    FIELD(_RangedWeapon);
    FIELD(_UnitController).Required();
    FIELD(_Speed);
    FIELD(_Acceleration);
    FIELD(_MoveDistanceFromPlayerSafeBuffer);
}

void ABrainController::Initialize(RunInstance& run) {
    _run = &run;
}

void ATaskBrainController::EnableBehaviour() {
    _behaviourEnabled = true;
    BehaviourRoutine(_behaviour.Restart(DestroyToken()));
}

void ATaskBrainController::DisableBehaviour() {
    _behaviour.Cancel();
    _behaviourEnabled = false;
}

void SimpleMoveBrainController::EnableBehaviour() {
    // The distance from the body to its front is added because the body is what gets stopped. With
    // a firing line at 10, the body at 22, its front at 21 and a buffer of 0.05, it stops at
    // 10.95, its front at 9.95. This must be set before the routine starts, as Step reads it.
    _finalZPos = FiringLineZ() + std::abs(Owner().Position().z - FrontZ()) - _MoveDistanceFromPlayerSafeBuffer;
    ATaskBrainController::EnableBehaviour();
}

void SimpleMoveBrainController::DisableBehaviour() {
    ATaskBrainController::DisableBehaviour();
    // The weapon is stopped after the routine, whose steps could enable it again.
    if (_RangedWeapon) _RangedWeapon->DisableBehaviour();
}

Vector3 SimpleMoveBrainController::GetPositionInTime(float seconds) const {
    if (!GetEnabled()) return Owner().Position();
    const Vector3 ahead = Owner().Position() + Owner().Forward() * (_Speed * seconds);
    // The base lies towards lower z, so max keeps the prediction from passing the stopping place.
    return {ahead.x, ahead.y, std::max(ahead.z, _finalZPos)};
}

void SimpleMoveBrainController::SetSpeed(float speed) {
    _Speed = speed;
    // Skips the acceleration that Step applies; later steps then steer towards the new _Speed
    // times the unit's own factor.
    Body().SetVelocity(Vectors::BACK * speed);
}

bool SimpleMoveBrainController::WeaponCanBeEnabled() const {
    return _RangedWeapon && !_RangedWeapon->BehaviourEnabled();
}

Task<> SimpleMoveBrainController::BehaviourRoutine(CancellationToken token) {
    while (true) {
        Step();
        co_await NextPhysicsStep(token);
    }
}

BrainBody SimpleMoveBrainController::Body() const {
    return {*_Rigidbody, _UnitController.Get()};
}

void SimpleMoveBrainController::Step() {
    BrainBody body = Body();
    const Vector3 position = body.Position();
    const bool hasArrived = position.z <= _finalZPos && body.Velocity().z < 0;
    // The front may cross the firing line before the body stops, so the weapon can start while the
    // unit still walks.
    if (WeaponCanBeEnabled() && (hasArrived || FrontZ() < FiringLineZ())) _RangedWeapon->EnableBehaviour();
    if (hasArrived) {
        body.SetVelocity({});
        // Puts the body exactly on its stopping z, as a step may have carried it past.
        return body.MovePosition({position.x, position.y, _finalZPos});
    }
    const float factor = _UnitController->MovementSpeed();
    // Changes the velocity gradually: an acceleration of 1 with a step of 0.02 allows 0.02 per
    // step.
    body.SetVelocity(
        MoveTowards(body.Velocity(), Vectors::BACK * (_Speed * factor), _Acceleration * Time::FIXED_DELTA_TIME));
}

float SimpleMoveBrainController::FrontZ() const {
    const IUnit* unit = _RangedWeapon ? _RangedWeapon->OwnerUnit() : nullptr;
    return (unit ? unit->GetFrontPosition() : Owner().Position()).z;
}

float SimpleMoveBrainController::FiringLineZ() const {
    return _run->Player()->GetFrontPosition().z +
           (_RangedWeapon ? _RangedWeapon->Config().WeaponRelativeRange() : 0) * _run->ArenaSize;
}

}  // namespace Entities
