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

const Solid& Collider::WorldSolid() const {
    const SceneObject& object = Owner();
    if (_solidKnown && _solidVersion == object.TransformVersion()) return _solid;
    const Quaternion rotation = object.Rotation();
    const Vector3 scale = glm::abs(object.WorldScale());
    _solid.Center = object.TransformPoint(_Center);
    // One that has only moved, as most that move do, keeps its measures and the size of its bounds, to the bit, and its
    // shape's own fields need no look.
    if (!_solidKnown || !SameBits(rotation, _solid.Rotation) || !SameBits(scale, _measuredScale)) {
        _solid.Rotation = rotation;
        _measuredScale = scale;
        Measure(_solid, scale);
        _extents = _solid.GetBounds().extents;
    }
    _solidKnown = true;
    _solidVersion = object.TransformVersion();
    return _solid;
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
    // A body on its own object stays its body wherever the object goes, with the same listeners: a pooled shot moves
    // between the pool and the level at every launch. One above may have been left behind.
    if (!_bodyKnown || !_body || &_body->Owner() != &Owner()) ForgetBody();
}

void Collider::RefreshListeners(const Rigidbody* body) {
    const SceneObject* above = body ? _bodyAbove : nullptr;
    const auto count = static_cast<uint32_t>(Owner().Components().size() + (above ? above->Components().size() : 0));
    if (std::exchange(_componentsSeen, count) == count) return;

    _triggerListeners.clear();
    _collisionListeners.clear();
    for (const SceneObject* object : {static_cast<const SceneObject*>(&Owner()), above}) {
        if (!object) continue;
        for (auto* listener : object->GetComponents<ITriggerListener>()) _triggerListeners.emplace_back(listener);
        for (auto* listener : object->GetComponents<ICollisionListener>()) _collisionListeners.emplace_back(listener);
    }
    _hearsTriggers = !_triggerListeners.empty();
    _hearsCollisions = !_collisionListeners.empty();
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
