#pragma once

#include <cstdint>

namespace Engine {

/// What the world hands out for an enabled collider, as a physics library's body manager hands out body ids: the
/// place of the world's record of it. A caller that keeps many colliders keeps each one's id beside it and gives it
/// back, with the collider, to the queries that take one (`PhysicsWorld::Meet`), which then read the record with no
/// look at the collider itself. An id stands while its collider stays enabled. One that no longer does still serves,
/// at the cost of that look, and the query gives it back as it stands now.
struct ColliderId {
    uint32_t Slot = 0;
    bool operator==(const ColliderId&) const = default;
};

/// A body's id, as `ColliderId` is a collider's: the place of its record in its store (`BodyStore`). Its queries
/// (`PhysicsWorld::Find`, `BodyStore::Find`) read that record with no look at the body while the id stands. The first
/// query of a new one, zero, finds the body's place.
struct BodyId {
    uint32_t Place = 0;
};

}  // namespace Engine
