/*
 * Keeps a body's velocity and settings in step with its record in a BodyStore. While _place names
 * a record, the velocity lives there alone and the other settings are written both here and to the
 * record; otherwise the body's own fields serve. Enabling adds the body to the world and disabling
 * takes it off, and a rest does the same in between without disabling it.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Physics/BodyStore.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Rigidbody, Component) {
    FIELD(Mass);
    FIELD(_Drag);
    FIELD(_Interpolate);
    FIELD(_IsKinematic);
}

Vector3 Rigidbody::Position() const {
    if (_place != UNLISTED) return _store->PositionOf(_place);
    return Owner().Position();
}

void Rigidbody::MovePosition(const Vector3& position) {
    _destination = position;
    // A resting body has no record to flag, so it goes back to the world with its destination
    // already set.
    if (_resting) return EndRest();
    if (_place != UNLISTED) Record().Heading = true;
}

Vector3 Rigidbody::Velocity() const {
    return _place != UNLISTED ? _store->_motions[_place].Velocity : _velocity;
}

Vector3& Rigidbody::HeldVelocity() {
    return _place != UNLISTED ? _store->_motions[_place].Velocity : _velocity;
}

MovingBody& Rigidbody::Record() const {
    return _store->_bodies[_place];
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!_IsKinematic) HeldVelocity() = velocity;
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Written through HeldVelocity because SetVelocity ignores a body that has just become
    // kinematic. Setting the same value again keeps the velocity.
    if (std::exchange(_IsKinematic, kinematic) != kinematic) HeldVelocity() = Vectors::ZERO;
    if (_place != UNLISTED) Record().Kinematic = kinematic;
    if (!kinematic && _resting) EndRest();
}

void Rigidbody::SetDrag(float drag) {
    _Drag = drag;
    if (_place != UNLISTED) Record().Kept = BodyStore::KeptShare(drag);
}

void Rigidbody::SetInterpolate(bool interpolate) {
    _Interpolate = interpolate;
    if (_place != UNLISTED) Record().Interpolates = interpolate;
}

bool Rigidbody::Rest() {
    if (_resting) return true;
    if (!_IsKinematic || _destination || _place == UNLISTED) return false;
    if (_store->_motions[_place].Velocity != Vectors::ZERO || Record().Gliding) return false;
    PhysicsWorld::Current().Remove(*this);
    _resting = true;
    return true;
}

void Rigidbody::KeepIn(BodyStore* store) {
    // Without a record only the keeper is noted, and nothing has to move.
    if (std::exchange(_keeper, store) == store || _place == UNLISTED) return;
    PhysicsWorld::Current().Rekeep(*this);
}

void Rigidbody::EndRest() {
    _resting = false;
    PhysicsWorld::Current().Add(*this);
}

void Rigidbody::OnWake() {
    for (Collider* collider : Owner().GetComponentsInChildren<Collider>(Inactive::Include)) collider->ForgetBody();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Rigidbody::OnDisable() {
    // A resting body has already been removed, so this only ends its rest.
    if (!std::exchange(_resting, false)) PhysicsWorld::Current().Remove(*this);
    // An object that comes back from a pool must not carry on with its last life's motion.
    _velocity = Vectors::ZERO;
    _destination.reset();
}

void Rigidbody::OnDestroy() {
    PhysicsWorld::Current().ForgetBodies();
}

}  // namespace Engine
