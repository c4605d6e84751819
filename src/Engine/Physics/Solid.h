#pragma once

#include <algorithm>
#include <optional>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Ray.h"

namespace Engine {

/// Every point within Radius of a box. With no size that is a sphere, with one side a capsule, with no radius a box.
struct Solid {
    /// Where a moving ball first touches a solid.
    struct Touch {
        float Distance = 0;
        Vector3 Point;
        Vector3 Normal;
    };

    Vector3 Center;
    Quaternion Rotation;
    Vector3 HalfSize;
    float Radius = 0;

    static Solid Sphere(Vector3 center, float radius) {
        return {center, IDENTITY_ROTATION, Vectors::ZERO, std::max(radius, 0.0f)};
    }
    /// Between the centres of its two ends.
    static Solid Capsule(Vector3 from, Vector3 to, float radius);

    bool IsSphere() const { return HalfSize == Vectors::ZERO; }
    Bounds GetBounds() const { return IsSphere() ? Bounds{Center, Vector3(Radius)} : TurnedBounds(); }
    Vector3 ClosestPoint(Vector3 point) const;
    /// Touching counts.
    bool Overlaps(const Solid& other) const;
    /// Nothing for a ball that misses, or overlaps from the start.
    std::optional<Touch> Sweep(const Ray& ray, float radius, float maxDistance) const;

private:
    Bounds TurnedBounds() const;
    Vector3 ClosestOnBox(Vector3 point) const;
};

}  // namespace Engine
