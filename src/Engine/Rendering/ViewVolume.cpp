#include "Engine/Rendering/ViewVolume.h"

#include <cmath>

#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

ViewVolume::ViewVolume(const Camera& camera)
    : _eye(camera.Owner().Position() + camera.Owner().Rotation() * camera.ViewOffset),
      _toView(glm::mat3_cast(Inverse(camera.Owner().Rotation()))),
      _half(camera.HalfViewAt(1)),
      _orthographic(camera.Orthographic),
      _near(camera.NearClip),
      _far(camera.FarClip) {
    // A side plane through the eye has the normal (1, -half) over its length, in the axis and the view's direction.
    if (!_orthographic) _slant = {std::sqrt(1 + _half.x * _half.x), std::sqrt(1 + _half.y * _half.y)};
}

bool ViewVolume::Touches(Vector3 center, float radius) const {
    const Vector3 local = _toView * (center - _eye);
    if (local.z < _near - radius || local.z > _far + radius) return false;
    const Vector2 across(std::abs(local.x), std::abs(local.y));
    if (_orthographic) return across.x <= _half.x + radius && across.y <= _half.y + radius;
    const Vector2 beyond = across - _half * local.z;
    return beyond.x <= radius * _slant.x && beyond.y <= radius * _slant.y;
}

}  // namespace Engine
