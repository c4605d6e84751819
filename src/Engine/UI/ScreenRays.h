#pragma once

#include <optional>

#include "Engine/Math/Ray.h"
#include "Engine/Rendering/Camera.h"

namespace Engine {

class Canvas;

/// The rays of Canvas::ScreenPointToRay as they stand, for many points while the canvas and its camera stay as they
/// are.
class ScreenRays {
public:
    explicit ScreenRays(Canvas& canvas);
    Ray Through(Vector2 screenPoint) const { return Ray(LineThrough(screenPoint)); }
    /// The ray's line, whose origin and direction are affine in the screen point.
    Line LineThrough(Vector2 screenPoint) const;

private:
    std::optional<Camera::Conversions> _camera;  ///< None: an overlay.
};

}  // namespace Engine
