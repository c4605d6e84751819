/*
 * Finds where a ray meets a plane, as a distance along the ray.
 */
#include "Engine/Math/Ray.h"

#include <cmath>

namespace Engine {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Dot(normal, ray.direction);
    if (std::abs(approach) < 1e-6f) return std::nullopt;
    // Five above a floor, looking straight down: -5 / -1 = 5.
    const float along = -SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace Engine
