#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Math/Vector.h"

// A component hears the contacts of the colliders on its object, and of those that belong to its object's body.
// Listeners are called at the end of a physics step, and may spawn, move and deactivate what they like.
namespace Engine {

class Collider;

/// Hears contacts in which at least one collider is a trigger.
class ITriggerListener : public virtual Object {
public:
    virtual void OnTriggerEnter(Collider& other) {}
    /// Also when `other` has been deactivated or destroyed.
    virtual void OnTriggerExit(Collider& other) {}
};

/// The beginning of a contact between two solid colliders.
struct Collision {
    Collider& Other;
    Vector3 Point;
};

/// Hears contacts in which neither collider is a trigger.
class ICollisionListener : public virtual Object {
public:
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

}  // namespace Engine
