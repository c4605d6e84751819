#pragma once

#include <optional>

#include "Engine/Math/Vector.h"

namespace Engine {

/// A ray before its direction is made of unit length.
struct Line {
    Vector3 origin;
    Vector3 direction = Vectors::FORWARD;
};

/// A half-line with a direction of unit length.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vectors::FORWARD;

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(Normalized(towards)) {}
    explicit Ray(const Line& line) : Ray(line.origin, line.direction) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal = Vectors::UP;
    float distance = 0;

    Plane() = default;
    Plane(Vector3 facing, Vector3 point) : normal(Normalized(facing)), distance(-Dot(normal, point)) {}

    /// Positive on the side that the normal points to.
    float SignedDistance(Vector3 point) const { return Dot(normal, point) + distance; }
    Vector3 ClosestPoint(Vector3 point) const { return point - normal * SignedDistance(point); }
    /// How far along the ray the plane lies; nothing when the ray is parallel or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace Engine
