#pragma once

#include "Engine/Math/Color.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// The colours of the authoring tools.
namespace InspectorColors {

inline constexpr Color Red{0.9f, 0.05f, 0.05f}, Orange{0.9f, 0.45f, 0.05f}, Yellow{1, 1, 0};
inline constexpr Color Lime{0.65f, 0.9f, 0.05f}, Green{0.29f, 0.9f, 0.05f}, Cyan{0, 1, 0.75f};
inline constexpr Color Aqua{0.05f, 0.75f, 0.9f}, Blue{0.05f, 0.26f, 0.9f}, Purple{0.65f, 0.15f, 1};
inline constexpr Color Magenta{0.95f, 0.05f, 0.85f}, Pink{1, 0, 0.5f};
inline constexpr Color White{1, 1, 1}, LightGrey{0.75f, 0.75f, 0.75f}, Grey{0.5f, 0.5f, 0.5f};
inline constexpr Color DarkGrey{0.25f, 0.25f, 0.25f}, Black{0, 0, 0};
inline constexpr Color Error{1, 0.32f, 0.29f}, Warning{1, 0.75f, 0.02f};

/// One of `count` hues around the wheel; Red for an index that is not one of them.
Color GetRainbowColor(int index, int count);

}  // namespace InspectorColors

}  // namespace Korrin
