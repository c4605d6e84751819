#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math/Bounds.h"
#include "Engine/Physics/Contacts.h"
#include "Engine/Physics/Solid.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Rigidbody;

/// A shape that follows its object's placement and scale, for queries and contacts. Nothing is ever pushed apart.
/// Two colliders make contact when their layers collide and at least one of them belongs to a body.
class Collider : public Component {
    REFLECTED(Collider);

public:
    bool IsTrigger() const { return _IsTrigger; }
    void SetIsTrigger(bool trigger) { _IsTrigger = trigger; }
    const Vector3& Center() const { return _Center; }
    void SetCenter(const Vector3& center) { _Center = center, Reshape(); }

    /// The body on its object or the nearest above it; null when there is none.
    Rigidbody* AttachedBody() const;
    /// In the world.
    Bounds GetBounds() const { return {WorldSolid().Center, _extents}; }
    /// The point itself when it lies inside.
    Vector3 ClosestPoint(const Vector3& point) const { return WorldSolid().ClosestPoint(point); }
    const Solid& WorldSolid() const;
    /// Its contacts are found by the probe that moves it, so the world's own search leaves it out.
    void SetProbed(bool probed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    /// Sets the half size and radius for a world scale that has no negative part.
    virtual void Measure(Solid& solid, const Vector3& scale) const = 0;
    void Reshape() { _solidKnown = false; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void ForgetBody() { _bodyKnown = false, _componentsSeen = 0; }
    /// Finds the listeners again if components have come or gone. `body` is its attached body, just asked for.
    void RefreshListeners(const Rigidbody* body);

    // Read only when a contact begins or ends, or the collider comes or goes: kept before what the steps read.
    std::vector<Weak<ITriggerListener>> _triggerListeners;
    std::vector<Weak<ICollisionListener>> _collisionListeners;
    size_t _place = 0;
    bool _probed = false;

    // What a step reads of a collider that moves or makes a contact lies together, and close to the object's count of
    // references, which follows the shape's own few fields: for most colliders that is three cache lines beside the
    // component's first.
    Vector3 _Center;
    bool _IsTrigger = false;
    mutable bool _solidKnown = false;
    mutable bool _bodyKnown = false;
    bool _hearsTriggers = false;    ///< Whether it has trigger listeners.
    bool _hearsCollisions = false;  ///< Whether it has collision listeners.
    mutable uint32_t _solidVersion = 0;
    uint32_t _componentsSeen = 0;
    uint32_t _contactStep = 0;  ///< The world's last step that found it in a contact.
    mutable Solid _solid;
    mutable Vector3 _measuredScale;  ///< The world scale that _solid was measured for.
    mutable Vector3 _extents;        ///< Of the bounds of _solid, which share its centre.
    uint64_t _serial = 0;            ///< New with every enabling, and 0 while disabled. It orders all results.
    mutable Ref<Rigidbody> _body;    ///< Asked whether it lives without a look in the table of objects.
    /// The object of _body when that is not its own: listeners there hear its contacts too. Kept so that a contact
    /// needs no look at the body's placement in the scene.
    mutable const SceneObject* _bodyAbove = nullptr;
};

/// A ball. Its radius follows the largest axis of the scale.
class SphereCollider final : public Collider {
    REFLECTED(SphereCollider);

public:
    float Radius() const { return _Radius; }
    void SetRadius(float radius) { _Radius = radius, Reshape(); }

private:
    void Measure(Solid& solid, const Vector3& scale) const override;

    float _Radius = 0.5f;
};

/// A box, which may be flat.
class BoxCollider final : public Collider {
    REFLECTED(BoxCollider);

public:
    const Vector3& Size() const { return _Size; }
    void SetSize(const Vector3& size) { _Size = size, Reshape(); }

private:
    void Measure(Solid& solid, const Vector3& scale) const override;

    Vector3 _Size{1};
};

/// A cylinder with round ends.
class CapsuleCollider final : public Collider {
    REFLECTED(CapsuleCollider);

public:
    enum class Axis { X, Y, Z };

    float Radius() const { return _Radius; }
    void SetRadius(float radius) { _Radius = radius, Reshape(); }
    /// From tip to tip.
    float Height() const { return _Height; }
    void SetHeight(float height) { _Height = height, Reshape(); }

private:
    void Measure(Solid& solid, const Vector3& scale) const override;

    float _Radius = 0.5f;
    float _Height = 2;
    Axis _Direction = Axis::Y;
};

}  // namespace Engine
