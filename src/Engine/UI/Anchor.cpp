/*
 * Maps anchors to points and spans in unit coordinates, and converts margins to and from JSON,
 * where a short list stands for all four sides.
 */
#include "Engine/UI/Anchor.h"

#include "Engine/Json/Json.h"

namespace Engine {

Vector2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft: return {0, 1};
        case Anchor::TopRight: return {1, 1};
        case Anchor::BottomLeft: return {0, 0};
        case Anchor::BottomRight: return {1, 0};
        case Anchor::Top:
        case Anchor::StretchTop: return {0.5f, 1};
        case Anchor::Bottom:
        case Anchor::StretchBottom: return {0.5f, 0};
        case Anchor::Left:
        case Anchor::StretchLeft: return {0, 0.5f};
        case Anchor::Right:
        case Anchor::StretchRight: return {1, 0.5f};
        default: return {0.5f, 0.5f};
    }
}

// Relies on the order of the enum: places come before Stretch, width spans before StretchLeft and
// height spans from there on.
Vector2 AnchorSpan(Anchor anchor) {
    if (anchor < Anchor::Stretch) return {0, 0};
    if (anchor == Anchor::Stretch) return {1, 1};
    return anchor < Anchor::StretchLeft ? Vector2(1, 0) : Vector2(0, 1);
}

Margins Margins::FromJson(const Json& node) {
    const std::vector<Json> items = node.IsArray() ? node.Items() : std::vector{node};
    if (items.size() != 1 && items.size() != 2 && items.size() != 4) {
        throw JsonException("expected [left, top, right, bottom], [x, y] or one number");
    }
    // The index wraps round the list: [8, 4] gives left 8, top 4, right 8, bottom 4, and one
    // number fills all four.
    const auto at = [&](size_t side) { return items[side % items.size()].AsFloat(); };
    return {at(0), at(1), at(2), at(3)};
}

Json Margins::ToJson() const {
    return Json::MakeArray({Left, Top, Right, Bottom});
}

}  // namespace Engine
