#pragma once

#include "Engine/UI/Anchor.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// The nine places of text in its rectangle, row by row from the top: the engine's point anchors, under the names
/// that text settings give them.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline namespace Utils {

enum class VerticalAlignment { Top, Middle, Bottom };
enum class HorizontalAlignment { Left, Center, Right };

/// The row and column of the nine anchors that are points. Any other counts as the middle.
namespace TextAnchorExtensions {

constexpr TextAnchor ToTextAnchor(Anchor anchor) {
    return static_cast<TextAnchor>(anchor >= Anchor::TopLeft && anchor <= Anchor::BottomRight ? anchor
                                                                                              : Anchor::Center);
}
constexpr Anchor ToAnchor(TextAnchor anchor) {
    return anchor >= TextAnchor::UpperLeft && anchor <= TextAnchor::LowerRight ? static_cast<Anchor>(anchor)
                                                                               : Anchor::Center;
}

constexpr VerticalAlignment GetVerticalAlignment(TextAnchor anchor) {
    return static_cast<VerticalAlignment>(static_cast<int>(ToAnchor(anchor)) / 3);
}
constexpr HorizontalAlignment GetHorizontalAlignment(TextAnchor anchor) {
    return static_cast<HorizontalAlignment>(static_cast<int>(ToAnchor(anchor)) % 3);
}
constexpr VerticalAlignment GetVerticalAlignment(Anchor anchor) {
    return GetVerticalAlignment(ToTextAnchor(anchor));
}
constexpr HorizontalAlignment GetHorizontalAlignment(Anchor anchor) {
    return GetHorizontalAlignment(ToTextAnchor(anchor));
}

}  // namespace TextAnchorExtensions
}  // namespace Utils

}  // namespace Korrin
