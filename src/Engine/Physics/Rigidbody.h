#pragma once

#include <optional>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine {

class BodyStore;
struct MovingBody;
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
    void AddImpulse(const Vector3& impulse) { AddImpulse(*this, Mass, impulse); }
    /// The same for `body`, a body or its store's record of it (`BodyInWorld`), whose mass is `mass`.
    template <class Body>
    static void AddImpulse(Body& body, float mass, const Vector3& impulse) {
        if (mass > 0) body.SetVelocity(body.Velocity() + impulse / mass);
    }

    /// A kinematic body moves only by MovePosition. Changing this stops the body.
    bool IsKinematic() const { return _IsKinematic; }
    void SetKinematic(bool kinematic);

    /// Takes a body that stands (kinematic, not moving and not on its way to a place) off the physics steps, for an
    /// owner that places its object itself; a step would leave it as it is. It is stepped again from its next
    /// MovePosition, or once it is no longer kinematic; disabling ends the rest. Whether it rests: one that does not
    /// stand is left on the steps.
    bool Rest();
    bool IsResting() const { return _resting; }
    /// Keeps its record in `store` while it is enabled, from now on, or in the world's own for none: the store of an
    /// owner of many bodies, which the world steps with its own while it has it (`BodyStore`). A record moves at once,
    /// as it stands. An owner that takes its store from the world asks the bodies that it gave it to that are not
    /// enabled now to keep their records elsewhere; the world moves those of the others.
    void KeepIn(BodyStore* store);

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
    friend class BodyStore;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Back on the steps, after the bodies that are on them.
    void EndRest();
    /// Where its velocity is kept: in its store's record while it has one, else in _velocity.
    Vector3& HeldVelocity();
    /// Its record, while it has one.
    MovingBody& Record() const;

    // While it is on the steps, its store's records hold its velocity, and a copy of what else a step reads of it, so
    // that neither a step nor a walk over many bodies reads one: only a destination is read from here.
    float _Drag = 0;
    bool _Interpolate = false;
    bool _IsKinematic = false;
    bool _resting = false;  ///< Off the world's list of bodies until its rest ends.
    Vector3 _velocity;      ///< While it has no record; the record's own otherwise.
    std::optional<Vector3> _destination;
    static constexpr size_t UNLISTED = SIZE_MAX;
    size_t _place = UNLISTED;      ///< Of its record in _store, while it is enabled and does not rest.
    BodyStore* _store = nullptr;   ///< That holds its record, while it has one.
    BodyStore* _keeper = nullptr;  ///< Where its record goes when it is enabled: the world's own for none.
};

}  // namespace Engine
