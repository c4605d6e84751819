/*
 * Turns a list of points into a ribbon for the draw list, cutting segments finer when there are
 * few of them for the gradient's keys.
 */
#include "Engine/Rendering/LineRenderer.h"

#include "Engine/Math/Math.h"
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
    // Even a straight beam needs points along it to show a gradient.
    const size_t segments = Points.size() - 1;
    // This is whole-number division: with 3 colour keys, a single segment gets 1 + 6 / 1 = 7 cuts,
    // while nine segments get 1 + 6 / 9 = 1 each.
    const size_t cuts = 1 + Colors.Keys().size() * 2 / segments;
    const Color tint = FadedTint();
    std::vector<RibbonPoint> ribbon;
    for (size_t i = 0; i <= segments * cuts; ++i) {
        // At the last i this is already the last point, so the min below keeps its neighbour
        // within the list.
        const size_t from = i / cuts;
        const Vector3 point =
            Lerp(Points[from], Points[std::min(from + 1, segments)], static_cast<float>(i % cuts) / cuts);
        const float along = static_cast<float>(i) / (segments * cuts);
        ribbon.push_back({WorldSpace ? point : Owner().TransformPoint(point), Math::Lerp(StartWidth, EndWidth, along),
                          tint * Colors.Evaluate(along)});
    }
    list.AddRibbon(ribbon, Style());
}

}  // namespace Engine
