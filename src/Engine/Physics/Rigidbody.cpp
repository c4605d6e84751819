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
    if (_place != UNLISTED) {
        const MovingBody& moving = PhysicsWorld::Current()._bodies[_place];
        if (moving.IsWhereShown()) return moving.To;
    }
    return Owner().Position();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!_IsKinematic) _velocity = velocity;
}

void Rigidbody::AddImpulse(const Vector3& impulse) {
    if (Mass > 0) SetVelocity(_velocity + impulse / Mass);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (std::exchange(_IsKinematic, kinematic) != kinematic) _velocity = Vectors::ZERO;
    if (!kinematic && _resting) EndRest();
}

bool Rigidbody::Rest() {
    if (_resting) return true;
    if (!_IsKinematic || _destination || _velocity != Vectors::ZERO || _place == UNLISTED) return false;
    PhysicsWorld& world = PhysicsWorld::Current();
    if (world._bodies[_place].Gliding) return false;
    world.Remove(*this);
    _resting = true;
    return true;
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
    if (!std::exchange(_resting, false)) PhysicsWorld::Current().Remove(*this);
    // An object that comes back from a pool must not carry on with its last life's motion.
    _velocity = Vectors::ZERO;
    _destination.reset();
}

void Rigidbody::OnDestroy() {
    PhysicsWorld::Current().ForgetBodies();
}

void Rigidbody::Step(MovingBody& moving) {
    constexpr float STEP = Time::FIXED_DELTA_TIME;
    // Where the last step left it, which its record still says.
    const Vector3 start = Position();
    if (_IsKinematic) {
        _velocity = _destination ? (*_destination - start) / STEP : Vectors::ZERO;
    } else {
        _velocity *= std::max(1 - Drag * STEP, 0.0f);
    }
    const Vector3 end = _destination ? *_destination : start + _velocity * STEP;
    _destination.reset();
    // A place that does not change leaves the local position, and so the transform, as it is.
    moving.Object->SetPosition(end);
    moving.Gliding = Interpolate && start != end;
    if (!moving.Gliding) return;
    moving.From = start;
    moving.To = end;
    moving.ShownLocally = moving.Object->LocalPosition();
}

bool MovingBody::IsWhereShown() const {
    return Gliding && ShownLocally == Object->LocalPosition();
}

}  // namespace Engine
