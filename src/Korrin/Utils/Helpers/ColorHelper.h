#pragma once

#include <string_view>

#include "Engine/Math/Color.h"
#include "Korrin/Prelude.h"

/// Colours written in hexadecimal.
namespace Korrin::inline Utils::inline Helpers::ColorHelper {

inline constexpr float OneOver255 = 0.003921569f;

/// "rrggbb" or "rrggbbaa", with or without a "#". Throws for a text that is too short or not hexadecimal.
Color ConvertStringToColor(std::string_view hex);

}  // namespace Korrin::inline Utils::inline Helpers::ColorHelper
