#pragma once

#include "Engine/UI/Anchor.h"
#include "Korrin/Prelude.h"

namespace Korrin {

enum class VerticalAlignment { Top, Middle, Bottom };
enum class HorizontalAlignment { Left, Center, Right };

/// The row and column of the nine anchors that are points. Any other counts as the middle.
namespace TextAnchorExtensions {

constexpr int PlaceOf(Anchor anchor) {
    return static_cast<int>(anchor >= Anchor::TopLeft && anchor <= Anchor::BottomRight ? anchor : Anchor::Center);
}
constexpr VerticalAlignment GetVerticalAlignment(Anchor anchor) {
    return static_cast<VerticalAlignment>(PlaceOf(anchor) / 3);
}
constexpr HorizontalAlignment GetHorizontalAlignment(Anchor anchor) {
    return static_cast<HorizontalAlignment>(PlaceOf(anchor) % 3);
}

}  // namespace TextAnchorExtensions

}  // namespace Korrin
