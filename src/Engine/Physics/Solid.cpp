/*
 * Answers bounds, nearest-point, overlap and sweep queries for a box grown by a radius. The
 * geometry is solved on the inner box and the radii are accounted for afterwards. ClosestOnBox
 * carries the nearest point, the sweep and overlaps with a sphere; two solids that both have an
 * extent go to Bullet's distance solver.
 */
#include "Engine/Physics/Solid.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine {

namespace {

constexpr float SKIN = 1e-4f;
constexpr int MAX_SWEEP_STEPS = 64;

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

btTransform Placement(const Solid& solid) {
    const Quaternion& q = solid.Rotation;
    return btTransform({q.x, q.y, q.z, q.w}, ToBullet(solid.Center));
}

/// The distance between the boxes at the cores of two solids.
float CoreDistance(const Solid& a, const Solid& b) {
    btBoxShape first({1, 1, 1});
    btBoxShape second({1, 1, 1});
    // Set this way the sizes are exact, with no margin taken off, and may be zero.
    first.setImplicitShapeDimensions(ToBullet(a.HalfSize));
    second.setImplicitShapeDimensions(ToBullet(b.HalfSize));
    btGjkEpaSolver2::sResults result;
    const bool apart =
        btGjkEpaSolver2::Distance(&first, Placement(a), &second, Placement(b), ToBullet(a.Center - b.Center), result);
    // Cores that meet have no distance to report and count as 0, so they overlap whatever the
    // radii.
    return apart ? result.distance : 0;
}

}  // namespace

Solid Solid::Capsule(Vector3 from, Vector3 to, float radius) {
    // The length lies along local z: ends 4 apart give a half size of 2. Ends that coincide give a
    // sphere.
    return {(from + to) / 2.0f, LookRotation(to - from), {0, 0, Distance(from, to) / 2}, std::max(radius, 0.0f)};
}

Bounds Solid::TurnedBounds() const {
    const glm::mat3 axes = glm::mat3_cast(Rotation);
    // Half sizes (2, 1, 0) turned 90 degrees about z reach (1, 2, 0), plus Radius on each axis.
    return {Center,
            glm::abs(axes[0]) * HalfSize.x + glm::abs(axes[1]) * HalfSize.y + glm::abs(axes[2]) * HalfSize.z + Radius};
}

Vector3 Solid::ClosestOnBox(Vector3 point) const {
    if (IsSphere()) return Center;
    const Vector3 local = glm::conjugate(Rotation) * (point - Center);
    const Vector3 clamped = glm::clamp(local, -HalfSize, HalfSize);
    // A point inside is returned untouched, so that turning it there and back adds no rounding
    // error.
    return clamped == local ? point : Center + Rotation * clamped;
}

Vector3 Solid::ClosestPoint(Vector3 point) const {
    return MoveTowards(ClosestOnBox(point), point, Radius);
}

bool Solid::Overlaps(const Solid& other) const {
    const float reach = Radius + other.Radius;
    if (other.IsSphere()) return SqrMagnitude(ClosestOnBox(other.Center) - other.Center) <= reach * reach;
    // Swapped at most once, as the other solid is then the sphere.
    if (IsSphere()) return other.Overlaps(*this);
    return CoreDistance(*this, other) <= reach;
}

std::optional<Solid::Touch> Solid::Sweep(const Ray& ray, float radius, float maxDistance) const {
    // The solid lies wholly behind the plane through its nearest point, so the ball may safely advance to that plane.
    Touch touch;
    for (int step = 0; step < MAX_SWEEP_STEPS && touch.Distance <= maxDistance; ++step) {
        const Vector3 ball = ray.GetPoint(touch.Distance);
        const Vector3 nearest = ClosestOnBox(ball);
        const float apart = Distance(ball, nearest);
        const float gap = apart - Radius - radius;
        // Closer than SKIN the direction is unreliable, so the normal of the step before stands.
        if (apart > SKIN) touch.Normal = (ball - nearest) / apart;
        touch.Point = nearest + touch.Normal * Radius;
        // A ball of radius 0.5 starting 5 from a sphere of radius 1 has a gap of 3.5, advances by
        // that, and touches on the second step. Contact on the first means that it overlapped from
        // the start.
        if (gap <= SKIN) return step > 0 ? std::optional(touch) : std::nullopt;
        const float closing = -Dot(touch.Normal, ray.direction);
        // Moving away or alongside can never close the gap; written this way the test also stops
        // on NaN.
        if (!(closing > 0)) break;
        touch.Distance += gap / closing;
    }
    return std::nullopt;
}

}  // namespace Engine
