#pragma once

#include <optional>

#include "Engine/Scene/Component.h"

namespace Engine {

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
    /// Between steps the object is shown on its way, up to a step behind, so that it glides at any frame rate.
    bool Interpolate = false;

private:
    friend class PhysicsWorld;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step();
    void ShowBetweenSteps(float share);
    void Show(const Vector3& position);
    bool IsWhereShown() const;

    bool _IsKinematic = false;

    Vector3 _velocity;
    std::optional<Vector3> _destination;
    Vector3 _stepStart;
    Vector3 _stepEnd;
    std::optional<Vector3>
        _shownLocally;  ///< While interpolating: the local position that the body last gave its object.
    size_t _place = 0;
    static constexpr size_t NOT_GLIDING = SIZE_MAX;
    size_t _glidingPlace = NOT_GLIDING;  ///< In the world's list of those shown between steps.
};

}  // namespace Engine
