#pragma once

#include "Engine/Math/Vector.h"

namespace Engine {

class Json;

/// A place in a rectangle, or a span of it.
enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,

    Stretch,        ///< The whole rectangle.
    StretchTop,     ///< The whole width, along the top.
    StretchMiddle,  ///< The whole width, half way up.
    StretchBottom,
    StretchLeft,    ///< The whole height, along the left.
    StretchCenter,  ///< The whole height, half way across.
    StretchRight,
};

/// The middle of the anchor, from (0, 0) at the bottom left to (1, 1) at the top right.
Vector2 AnchorPoint(Anchor anchor);
/// 1 on each axis that the anchor spans, else 0.
Vector2 AnchorSpan(Anchor anchor);

/// Indexes a Vector2.
enum Axis : int { HORIZONTAL = 0, VERTICAL = 1 };

/// Distances inwards from the edges of a rectangle. In content: [left, top, right, bottom], [x, y] or one number.
struct Margins {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    Vector2 Low() const { return {Left, Bottom}; }
    Vector2 High() const { return {Right, Top}; }
    Vector2 Total() const { return Low() + High(); }
    bool operator==(const Margins&) const = default;

    static Margins FromJson(const Json& node);
    Json ToJson() const;
};

}  // namespace Engine
