#include "Entities/Level/WorldPlane.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"

namespace Entities {

REFLECT(WorldPlane, Component) {
    FIELD(_Camera).Required();
}

Vector3 WorldPlane::ScreenToWorld(Vector2 screenPoint) const {
    const Ray ray = _Camera->ScreenPointToRay(screenPoint);
    const std::optional<float> distance = _plane.Raycast(ray);
    // A hit on the ray's own origin counts as behind it.
    return distance && *distance > 0 ? ray.GetPoint(*distance) : Vectors::ZERO;
}

}  // namespace Entities
