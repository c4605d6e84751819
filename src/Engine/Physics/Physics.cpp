/*
 * Each query walks the current world's colliders and tests their solids directly, with no use of
 * the step's grids. All four casts end in SphereCastAll, a ray being a sphere of radius zero. Both
 * overlaps share one helper.
 */
#include "Engine/Physics/Physics.h"

#include <algorithm>

#include "Engine/Physics/PhysicsWorld.h"

namespace Engine::Physics {

namespace {

std::vector<Collider*> Overlap(const Solid& solid, LayerMask mask) {
    std::vector<Collider*> found;
    const Bounds bounds = solid.GetBounds();
    PhysicsWorld::Current().ForEachCollider(mask, [&](Collider& collider) {
        const Solid& other = collider.WorldSolid();
        const bool cheap = solid.IsSphere() || other.IsSphere();
        // A sphere on either side goes straight to the exact test; for any other pair the bounds
        // must meet first.
        if ((cheap || bounds.Intersects(other.GetBounds())) && solid.Overlaps(other)) found.push_back(&collider);
    });
    return found;
}

}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    return SphereCast(ray, 0, maxDistance, mask);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    return SphereCastAll(ray, 0, maxDistance, mask);
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    // Finding one hit costs the full walk, since colliders are visited by age, not by distance.
    const std::vector<RaycastHit> hits = SphereCastAll(ray, radius, maxDistance, mask);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    PhysicsWorld::Current().ForEachCollider(mask, [&](Collider& collider) {
        // A negative radius counts as zero, so -1 casts a plain ray.
        if (const auto touch = collider.WorldSolid().Sweep(ray, std::max(radius, 0.0f), maxDistance)) {
            hits.push_back({&collider, touch->Point, touch->Normal, touch->Distance});
        }
    });
    // Hits at equal distance stay in the order of enabling, so the oldest of them comes first.
    std::ranges::stable_sort(hits, {}, &RaycastHit::Distance);
    return hits;
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask) {
    return Overlap(Solid::Sphere(center, radius), mask);
}

std::vector<Collider*> OverlapCapsule(Vector3 from, Vector3 to, float radius, LayerMask mask) {
    return Overlap(Solid::Capsule(from, to, radius), mask);
}

}  // namespace Engine::Physics
