#include "Engine/Rendering/LineRenderer.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

REFLECT(LineRenderer, AEffectRenderer) {
    FIELD(Points);
    FIELD(WorldSpace);
    FIELD(StartWidth);
    FIELD(EndWidth);
    FIELD(Colors);
}

void LineRenderer::Submit(DrawList& list) const {
    if (Points.size() < 2) return;
    // A straight beam still needs a point for each of its colours.
    const size_t segments = Points.size() - 1;
    const size_t steps = segments * std::max<size_t>(1, (Colors.size() + segments - 1) / segments);
    const Color tint = FadedTint();
    std::vector<RibbonPoint> ribbon;
    for (size_t i = 0; i <= steps; ++i) {
        const float along = static_cast<float>(i) / steps;
        const Vector3 point = SampleKeys(Points, along, {});
        ribbon.push_back({WorldSpace ? point : Owner().TransformPoint(point), Math::Lerp(StartWidth, EndWidth, along),
                          tint * SampleKeys(Colors, along, Color::WHITE)});
    }
    list.AddRibbon(ribbon, Style());
}

}  // namespace Engine
