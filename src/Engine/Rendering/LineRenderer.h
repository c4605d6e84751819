#pragma once

#include <vector>

#include "Engine/Rendering/EffectRenderer.h"
#include "Engine/Tweens/Gradient.h"

namespace Engine {

/// A line through points, turned to face the camera. Widths are in world units.
class LineRenderer final : public AEffectRenderer {
    REFLECTED(LineRenderer);

public:
    LineRenderer() : AEffectRenderer(EffectShape::SoftLine) {}

    std::vector<Vector3> Points;
    bool WorldSpace = true;  ///< Otherwise the points are in the object's own space.
    float StartWidth = 0.2f;
    float EndWidth = 0.2f;
    Gradient Colors;  ///< From start to end; they multiply the tint.

    void Submit(DrawList& list) const override;
};

}  // namespace Engine
