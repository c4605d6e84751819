/*
 * Tests and grows boxes by their corners, treating a point as a box without extent so that both
 * follow the same rules.
 */
#include "Engine/Math/Bounds.h"

namespace Engine {

bool Bounds::Contains(Vector3 point) const {
    return Intersects({point, Vectors::ZERO});
}

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes overlap when they do so on all three axes; touching is enough, as with 0 to 1 and 1 to
    // 2.
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return glm::clamp(point, Min(), Max());
}

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds{point, Vectors::ZERO});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

}  // namespace Engine
