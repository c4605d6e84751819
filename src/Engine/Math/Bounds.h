/*
 * Stores a box as its centre and half its size, and works out the corners whenever they are asked
 * for.
 */
#pragma once

#include "Engine/Math/Vector.h"

namespace Engine {

/// An axis-aligned box. Its faces count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size.

    static Bounds FromSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    // Corners at 2 and 6 give centre 4 and extents 2. With min above max the extents turn
    // negative, and Contains is false for every point.
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return FromSize((min + max) * 0.5f, max - min); }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
