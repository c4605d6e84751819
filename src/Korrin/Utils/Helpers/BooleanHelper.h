#pragma once

#include <optional>
#include <string_view>

/// Booleans as people write them in configuration: 1, true, t, yes, y or on; 0, false, f, no, n, off or nothing.
namespace Korrin::inline Utils::inline Helpers::BooleanHelper {

/// Matched without regard to letter case. The false pattern's last choice is empty, so the empty text reads as false.
inline constexpr const char* BOOLEAN_TRUE_PATTERN = "^(1|true|t|yes|y|on)$";
inline constexpr const char* BOOLEAN_FALSE_PATTERN = "^(0|false|f|no|n|off|)$";

std::optional<bool> TryParseBoolean(std::string_view text);
/// Throws for any other text.
bool ToBoolean(std::string_view text);

}  // namespace Korrin::inline Utils::inline Helpers::BooleanHelper
