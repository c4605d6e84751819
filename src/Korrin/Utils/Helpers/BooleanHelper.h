#pragma once

#include <optional>
#include <string_view>

/// Booleans as people write them in configuration: 1, true, t, yes, y or on; 0, false, f, no, n, off or nothing.
namespace Korrin::BooleanHelper {

std::optional<bool> TryParseBoolean(std::string_view text);
/// Throws for any other text.
bool ToBoolean(std::string_view text);

}  // namespace Korrin::BooleanHelper
