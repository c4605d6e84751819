#include "Engine/Rendering/ViewVolume.h"

#include <algorithm>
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

namespace {

float Largest(const Vector3& vector) {
    return std::max(std::max(std::abs(vector.x), std::abs(vector.y)), std::abs(vector.z));
}

/// At most how much longer the matrix makes a vector: the sum of its axes' lengths bounds it for any turn.
float LongestAxis(const Matrix4& matrix) {
    return glm::length(Vector3(matrix[0])) + glm::length(Vector3(matrix[1])) + glm::length(Vector3(matrix[2]));
}

}  // namespace

// Where the object stands needs only the parent's matrix and the object's own position, not the object's matrix, and
// the sphere's centre lies within the length of its scaled offset from there, times the parent's stretch, however the
// object is turned. Only a sphere that lies on the edge within that length is placed exactly.
bool ViewVolume::Touches(const SceneObject& object, Vector3 local, float radius) const {
    const SceneObject* parent = object.Parent();
    const float stretch = parent ? LongestAxis(parent->LocalToWorld()) : 1.0f;
    const float reach = glm::length(object.LocalScale() * local) * stretch;
    const Vector3 origin = object.Position();
    // The test's own sums are good to a few units in the last place of the places that they add up.
    const float slack = (Largest(origin) + Largest(_eye) + reach + std::abs(radius)) * 1e-4f;
    const float beyond = Beyond(origin);
    if (beyond > radius + reach + slack) return false;
    if (beyond < radius - reach - slack) return true;
    return Touches(object.TransformPoint(local), radius);
}

float ViewVolume::Beyond(Vector3 center) const {
    const Vector3 local = _toView * (center - _eye);
    const Vector2 across(std::abs(local.x), std::abs(local.y));
    const Vector2 sides = _orthographic ? across - _half : (across - _half * local.z) / _slant;
    return std::max(std::max(_near - local.z, local.z - _far), std::max(sides.x, sides.y));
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
