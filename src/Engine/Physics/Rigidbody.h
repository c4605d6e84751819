#pragma once

#include <optional>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine {

struct Glide;

/// Moves its object in the physics steps, and lets the colliders on and below it make contacts. There is no gravity,
/// and nothing stops it.
class Rigidbody final : public Component {
    REFLECTED(Rigidbody);

public:
    /// Where the last step left it, unless its object has been placed by hand since.
    Vector3 Position() const;
    /// Goes there in the next step.
    void MovePosition(const Vector3& position) { _destination = position; }

    /// In units a second. For a kinematic body, what its last step's MovePosition amounted to.
    const Vector3& Velocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity);
    /// Changes the velocity at once, by impulse / mass.
    void AddImpulse(const Vector3& impulse);

    /// A kinematic body moves only by MovePosition. Changing this stops the body.
    bool IsKinematic() const { return _IsKinematic; }
    void SetKinematic(bool kinematic);

    float Mass = 1;
    float Drag = 0;  ///< The share of its velocity that it loses, per second.
    /// Between steps the object is shown on its way, up to a step behind, so that it glides at any frame rate. A change
    /// is followed from the next step.
    bool Interpolate = false;

private:
    friend class PhysicsWorld;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Adds it to `gliding` if it is to be shown on its way until the next step.
    void Step(std::vector<Glide>& gliding);

    bool _IsKinematic = false;

    Vector3 _velocity;
    std::optional<Vector3> _destination;
    size_t _place = 0;
    static constexpr size_t NOT_GLIDING = SIZE_MAX;
    /// In the world's list of those shown between steps, which holds the way that the last step gave it. Last, beside
    /// the object's header that a handle to the body reads, so that asking its position between steps reads one line.
    size_t _glidingPlace = NOT_GLIDING;
};

/// A body on its way between two steps, as the world keeps it, so that showing it reads no body.
struct Glide {
    SceneObject* Object = nullptr;  ///< Null once the body has left the world.
    Vector3 From;
    Vector3 To;
    Vector3 ShownLocally;  ///< The local position that the body last gave its object.

    /// Unless the object has been placed by hand since.
    bool IsWhereShown() const;
};

}  // namespace Engine
