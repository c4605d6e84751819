#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math/Bounds.h"
#include "Engine/Physics/Contacts.h"
#include "Engine/Physics/Solid.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Rigidbody;

/// A collider's solid in the world as last found. It keeps its measures, to the bit, while its object only moves.
struct PlacedSolid {
    Solid Shape;
    /// The transform version of the object that it was found for, which is never 0: 0 says that it is not known.
    uint32_t Version = 0;
    Vector3 MeasuredScale;  ///< The world scale that Shape was measured for.
    Vector3 Extents;        ///< Of the bounds of Shape, which share its centre.

    bool Known() const { return Version != 0; }
    Bounds GetBounds() const { return {Shape.Center, Extents}; }
};

/// A shape that follows its object's placement and scale, for queries and contacts. Nothing is ever pushed apart.
/// Two colliders make contact when their layers collide and at least one of them belongs to a body.
class Collider : public Component {
    REFLECTED(Collider);

public:
    bool IsTrigger() const { return _IsTrigger; }
    void SetIsTrigger(bool trigger);
    const Vector3& Center() const { return _Center; }
    void SetCenter(const Vector3& center) { _Center = center, Reshape(); }

    /// The body on its object or the nearest above it; null when there is none.
    Rigidbody* AttachedBody() const;
    /// In the world.
    Bounds GetBounds() const;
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
    /// After a change of its center or of its shape's own fields.
    void Reshape();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void ForgetBody();
    /// Brings `placed` up to date with the placement of `object`, its own, with `center` in the object's space. Only a
    /// turn or a change of scale needs a look at the collider itself, to measure its shape again.
    void Follow(PlacedSolid& placed, const SceneObject& object, const Vector3& center) const;
    /// Finds the listeners on its object and on `above`, its body's object if that is not its own.
    void FindListeners(const SceneObject* above);

    // The world keeps what its steps read of an enabled collider in a record of its own, so that a step that moves it
    // or finds it in a contact has no need to look here.
    std::vector<Weak<ITriggerListener>> _triggerListeners;
    std::vector<Weak<ICollisionListener>> _collisionListeners;
    uint32_t _slot = 0;            ///< Of its records in the world, while it is enabled.
    uint32_t _componentsSeen = 0;  ///< When the listeners were last found: see the world's records.
    bool _probed = false;
    Vector3 _Center;
    bool _IsTrigger = false;
    mutable bool _bodyKnown = false;
    mutable PlacedSolid _placed;
    uint64_t _serial = 0;          ///< New with every enabling, and 0 while disabled. It orders all results.
    mutable Ref<Rigidbody> _body;  ///< Asked whether it lives without a look in the table of objects.
    /// The object of _body when that is not its own: listeners there hear its contacts too.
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
