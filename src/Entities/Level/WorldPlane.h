#pragma once

#include "Engine/Math/Ray.h"
#include "Entities/Prelude.h"

namespace Engine {
class Camera;
}

namespace Entities {

/// The plane that its object lies in when it wakes, as a camera sees it.
class WorldPlane final : public Component {
    REFLECTED(WorldPlane);

public:
    /// Zero where the camera does not see the plane.
    Vector3 ScreenToWorld(Vector2 screenPoint) const;

protected:
    void OnWake() override { _plane = Plane(Owner().Up(), Owner().Position()); }

private:
    Weak<Camera> _Camera;
    Plane _plane;
};

}  // namespace Entities
