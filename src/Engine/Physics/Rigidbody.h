#pragma once

#include <optional>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine {

struct MovingBody;
struct BodyMotion;
class BodyInWorld;
class PhysicsWorld;

/// Moves its object in the physics steps, and lets the colliders on and below it make contacts. There is no gravity,
/// and nothing stops it.
class Rigidbody final : public Component {
    REFLECTED(Rigidbody);

public:
    /// Where the last step left it, unless its object has been placed by hand since.
    Vector3 Position() const;
    /// Goes there in the next step.
    void MovePosition(const Vector3& position);

    /// In units a second. For a kinematic body, what its last step's MovePosition amounted to.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Changes the velocity at once, by impulse / mass.
    void AddImpulse(const Vector3& impulse);

    /// A kinematic body moves only by MovePosition. Changing this stops the body.
    bool IsKinematic() const { return _IsKinematic; }
    void SetKinematic(bool kinematic);

    /// Takes a body that stands (kinematic, not moving and not on its way to a place) off the physics steps, for an
    /// owner that places its object itself; a step would leave it as it is. It is stepped again from its next
    /// MovePosition, or once it is no longer kinematic; disabling ends the rest. Whether it rests: one that does not
    /// stand is left on the steps.
    bool Rest();
    bool IsResting() const { return _resting; }

    float Mass = 1;
    /// The share of its velocity that it loses, per second.
    float Drag() const { return _Drag; }
    void SetDrag(float drag);
    /// Between steps the object is shown on its way, up to a step behind, so that it glides at any frame rate. A change
    /// is followed from the next step.
    bool Interpolate() const { return _Interpolate; }
    void SetInterpolate(bool interpolate);

private:
    friend class PhysicsWorld;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Back on the steps, after the bodies that are on them.
    void EndRest();
    /// Where its velocity is kept: in the world's record while it has one, else in _velocity.
    Vector3& HeldVelocity();

    // While it is on the steps, the world's records hold its velocity, and a copy of what else a step reads of it, so
    // that neither a step nor a walk over many bodies reads one: only a destination is read from here.
    float _Drag = 0;
    bool _Interpolate = false;
    bool _IsKinematic = false;
    bool _resting = false;  ///< Off the world's list of bodies until its rest ends.
    Vector3 _velocity;      ///< While it has no record; the record's own otherwise.
    std::optional<Vector3> _destination;
    static constexpr size_t UNLISTED = SIZE_MAX;
    size_t _place = UNLISTED;  ///< Of its record in the world, while it is enabled and does not rest.
};

/// An enabled body as the world keeps it: its object, and the way that the last step gave it, so that moving it and
/// showing it between steps read little or nothing of the body. Five eighths of a line: the body itself is kept in a
/// column beside it, which a step reads only for a destination, and so is the end of its way.
struct MovingBody {
    SceneObject* Object = nullptr;  ///< Null once it has left the world.
    Vector3 From;
    Vector3 ShownLocally;      ///< While gliding: the local position that the body last gave its object.
    float Kept = 1;            ///< The share of its velocity that a step leaves it, from the body's drag.
    bool Gliding : 1 = false;  ///< Shown on its way, up to a step behind, until the next step.
    // The body's own, copied.
    bool Kinematic : 1 = false;
    bool Interpolates : 1 = false;
    bool Heading : 1 = false;  ///< The body has a destination for the next step.

    /// Gliding, and not placed by hand since.
    bool IsWhereShown() const { return Gliding && ShownLocally == Object->LocalPosition(); }
};
static_assert(sizeof(MovingBody) == 40);

/// Beside an enabled body's MovingBody, what its motion reads of its own: twelve bytes, which a walk over many bodies
/// that reads each body's velocity fetches instead of the body's own line.
struct BodyMotion {
    Vector3 Velocity;
};

/// An enabled body, as the world's records hold it (PhysicsWorld::Find): the same place and velocity as the body's own
/// accessors, good until the next step moves the bodies or something enables or disables one. False for none.
class BodyInWorld {
public:
    BodyInWorld() = default;
    BodyInWorld(PhysicsWorld& world, size_t place, Rigidbody& body, MovingBody& moving, BodyMotion& motion)
        : _world(&world), _place(place), _body(&body), _moving(&moving), _motion(&motion) {}

    explicit operator bool() const { return _moving; }
    inline Vector3 Position() const;
    void MovePosition(const Vector3& position) { _body->MovePosition(position); }
    const Vector3& Velocity() const { return _motion->Velocity; }
    inline void SetVelocity(const Vector3& velocity);

private:
    PhysicsWorld* _world = nullptr;
    size_t _place = 0;
    Rigidbody* _body = nullptr;
    MovingBody* _moving = nullptr;
    BodyMotion* _motion = nullptr;
};

}  // namespace Engine
