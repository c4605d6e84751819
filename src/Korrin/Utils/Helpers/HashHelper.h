#pragma once

#include <string_view>

/// Hashes that may be stored.
namespace Korrin::inline Utils::inline Helpers::HashHelper {

/// The same on every run and device; 0 for an empty text.
int GetDeterministicHashCode(std::string_view text);

}  // namespace Korrin::inline Utils::inline Helpers::HashHelper
