#pragma once

#include "Engine/Math/Vector.h"

namespace Engine {

class Camera;

/// What a camera takes in, as it stands now: a frustum, or a box for an orthographic camera. Made once and asked many
/// times, as culling does.
class ViewVolume {
public:
    explicit ViewVolume(const Camera& camera);

    /// Whether any of the sphere may be in the picture. It may answer yes for a sphere just beyond a corner.
    bool Touches(Vector3 center, float radius) const;

private:
    Vector3 _eye;
    glm::mat3 _toView;  ///< From the world's axes to the camera's.
    /// Half the width and height of the picture at a distance of 1, or everywhere when orthographic.
    Vector2 _half;
    /// How far a side plane lies from a point, per unit of the distance along the axis, when perspective.
    Vector2 _slant{1};
    bool _orthographic = false;
    float _near = 0;
    float _far = 0;
};

}  // namespace Engine
