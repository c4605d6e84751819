#include "Engine/Physics/Collider.h"

#include <cstring>

#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

namespace {

/// Equal to the bit, so that what is kept is exactly what measuring again would give, signed zeros and all.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

REFLECT(Collider, Component) {
    FIELD(_Center);
    FIELD(_IsTrigger);
}

REFLECT(SphereCollider, Collider) {
    FIELD(_Radius);
}

REFLECT(BoxCollider, Collider) {
    FIELD(_Size);
}

REFLECT(CapsuleCollider, Collider) {
    FIELD(_Radius);
    FIELD(_Height);
    FIELD(_Direction);
}

Rigidbody* Collider::AttachedBody() const {
    if (!std::exchange(_bodyKnown, true)) {
        _body = GetComponentInParent<Rigidbody>(Inactive::Include);
        _bodyAbove = _body && &_body->Owner() != &Owner() ? &_body->Owner() : nullptr;
    }
    return _body ? _body.Get() : nullptr;
}

Bounds Collider::GetBounds() const {
    WorldSolid();
    return _placed.GetBounds();
}

const Solid& Collider::WorldSolid() const {
    Follow(_placed, Owner(), _Center);
    return _placed.Shape;
}

void Collider::Follow(PlacedSolid& placed, const SceneObject& object, const Vector3& center) const {
    const uint32_t version = object.TransformVersion();
    if (placed.Known() && placed.Version == version) return;
    // A shape measures only its own sides: what another left in the same place must not stay.
    if (!placed.Known()) placed.Shape = {};
    const Quaternion rotation = object.Rotation();
    const Vector3 scale = glm::abs(object.WorldScale());
    placed.Shape.Center = object.TransformPoint(center);
    // One that has only moved, as most that move do, keeps its measures and the size of its bounds, to the bit, and its
    // shape's own fields need no look.
    if (!placed.Known() || !SameBits(rotation, placed.Shape.Rotation) || !SameBits(scale, placed.MeasuredScale)) {
        placed.Shape.Rotation = rotation;
        placed.MeasuredScale = scale;
        Measure(placed.Shape, scale);
        placed.Extents = placed.Shape.GetBounds().extents;
    }
    // A version that has come round to 0 after four billion changes is measured again from scratch the next time,
    // which gives the same shape.
    placed.Version = version;
}

void Collider::SetIsTrigger(bool trigger) {
    _IsTrigger = trigger;
    if (_serial != 0) PhysicsWorld::Current().Refresh(*this);
}

void Collider::Reshape() {
    _placed.Version = 0;
    if (_serial != 0) PhysicsWorld::Current().Refresh(*this);
}

void Collider::ForgetBody() {
    _bodyKnown = false;
    _componentsSeen = 0;
    if (_serial != 0) PhysicsWorld::Current().Refresh(*this);
}

void Collider::SetProbed(bool probed) {
    if (std::exchange(_probed, probed) != probed && _serial != 0) PhysicsWorld::Current().Reprobe(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Current().Remove(*this);
}

void Collider::OnParentChanged() {
    // A body on its own object stays its body wherever the object goes, with the same listeners: a pooled object moves
    // between its pool and the scene at every use. One above may have been left behind.
    if (!_bodyKnown || !_body || &_body->Owner() != &Owner()) ForgetBody();
}

void Collider::FindListeners(const SceneObject* above) {
    _triggerListeners.clear();
    _collisionListeners.clear();
    for (const SceneObject* object : {static_cast<const SceneObject*>(&Owner()), above}) {
        if (!object) continue;
        for (auto* listener : object->GetComponents<ITriggerListener>()) _triggerListeners.emplace_back(listener);
        for (auto* listener : object->GetComponents<ICollisionListener>()) _collisionListeners.emplace_back(listener);
    }
}

void SphereCollider::Measure(Solid& solid, const Vector3& scale) const {
    solid.Radius = std::abs(_Radius) * std::max({scale.x, scale.y, scale.z});
}

void BoxCollider::Measure(Solid& solid, const Vector3& scale) const {
    solid.HalfSize = glm::abs(_Size) * scale / 2.0f;
}

void CapsuleCollider::Measure(Solid& solid, const Vector3& scale) const {
    const int along = static_cast<int>(_Direction);
    solid.Radius = std::abs(_Radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    solid.HalfSize[along] = std::max(_Height * scale[along] / 2 - solid.Radius, 0.0f);
}

}  // namespace Engine
