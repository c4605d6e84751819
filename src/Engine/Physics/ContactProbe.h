#pragma once

#include "Engine/Core/Object.h"

namespace Engine {

class PhysicsWorld;

/// Moves colliders of its own in the physics steps and finds their contacts itself: many alike, which it can place and
/// look up faster than the world's own search would. Its colliders are probed (`Collider::SetProbed`), which the
/// world's search never looks at; in each step it asks the world for the contacts of each where it stands then
/// (`PhysicsWorld::ForEachInGrid`, `PhysicsWorld::Meet`, which takes the id that it keeps for each, `ColliderId`), and
/// those are heard like any others, in the world's order.
class ContactProbe : public virtual Object {
public:
    /// Once a step, after the bodies have moved and the other colliders are in the world's grids, while the probe is
    /// added to the world (`PhysicsWorld::Add`).
    virtual void FindContacts(PhysicsWorld& world) = 0;
};

}  // namespace Engine
