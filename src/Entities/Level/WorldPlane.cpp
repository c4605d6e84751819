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
    return distance ? ray.GetPoint(*distance) : Vectors::ZERO;
}

}  // namespace Entities
