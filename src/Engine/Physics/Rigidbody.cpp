#include "Engine/Physics/Rigidbody.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(Rigidbody, Component) {
    FIELD(Mass);
    FIELD(Drag);
    FIELD(Interpolate);
    FIELD(_IsKinematic);
}

Vector3 Rigidbody::Position() const {
    return IsWhereShown() ? _stepEnd : Owner().Position();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!_IsKinematic) _velocity = velocity;
}

void Rigidbody::AddImpulse(const Vector3& impulse) {
    if (Mass > 0) SetVelocity(_velocity + impulse / Mass);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (std::exchange(_IsKinematic, kinematic) != kinematic) _velocity = Vectors::ZERO;
}

void Rigidbody::OnWake() {
    for (Collider* collider : Owner().GetComponentsInChildren<Collider>(Inactive::Include)) collider->ForgetBody();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Current().Remove(*this);
    // An object that comes back from a pool must not carry on with its last life's motion.
    _velocity = Vectors::ZERO;
    _destination.reset();
    _shownLocally.reset();
}

void Rigidbody::Step() {
    constexpr float STEP = Time::FIXED_DELTA_TIME;
    _stepStart = Position();
    if (_IsKinematic) {
        _velocity = _destination ? (*_destination - _stepStart) / STEP : Vectors::ZERO;
    } else {
        _velocity *= std::max(1 - Drag * STEP, 0.0f);
    }
    _stepEnd = _destination ? *_destination : _stepStart + _velocity * STEP;
    _destination.reset();
    Show(_stepEnd);
}

void Rigidbody::ShowBetweenSteps(float share) {
    if (IsWhereShown()) Show(Lerp(_stepStart, _stepEnd, share));
}

void Rigidbody::Show(const Vector3& position) {
    // A place that does not change leaves the local position, and so the transform, as it is.
    Owner().SetPosition(position);
    _shownLocally = Interpolate && _stepStart != _stepEnd ? std::optional(Owner().LocalPosition()) : std::nullopt;
}

bool Rigidbody::IsWhereShown() const {
    return _shownLocally && *_shownLocally == Owner().LocalPosition();
}

}  // namespace Engine
