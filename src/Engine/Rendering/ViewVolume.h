#pragma once

#include "Engine/Math/Vector.h"

namespace Engine {

class Camera;
class SceneObject;

/// What a camera takes in, as it stands now: a frustum, or a box for an orthographic camera. Made once and asked many
/// times, as culling does.
class ViewVolume {
public:
    explicit ViewVolume(const Camera& camera);

    /// Whether any of the sphere may be in the picture. It may answer yes for a sphere just beyond a corner.
    bool Touches(Vector3 center, float radius) const;
    /// The same for a sphere placed in an object's space, as the object's TransformPoint would place its centre. It is
    /// judged from the parent's matrix and the object's local placement, which gives the centre to within its last
    /// bits without the object's own matrix; only a sphere on the edge, where those bits could matter, is placed
    /// exactly.
    bool Touches(const SceneObject& object, Vector3 local, float radius) const;

private:
    /// How far the centre lies beyond the volume's farthest side from it, or inside the nearest one when negative: a
    /// sphere of a larger radius touches the volume.
    float Beyond(Vector3 center) const;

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
