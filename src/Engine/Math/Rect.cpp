/*
 * Tests and combines rectangles through their minimum and maximum corners.
 */
#include "Engine/Math/Rect.h"

namespace Engine {

bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict, so rectangles that merely share an edge do not overlap.
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // Raising the maximum to `min` gives separate rectangles size zero, not a negative one.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const {
    return FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

}  // namespace Engine
