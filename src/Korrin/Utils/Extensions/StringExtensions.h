#pragma once

#include "Engine/Format/Strings.h"
#include "Korrin/Prelude.h"

namespace Korrin {

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

/// Helpers for showing text. Lengths count characters, not bytes.
inline namespace Core {
inline namespace ExtensionMethods {
namespace StringExtensions {

bool Contains(std::string_view source, std::string_view part, StringComparison comparison);
/// "maxHealth_value" becomes "max Health value".
std::string Nicify(std::string_view text);
/// The dots come on top of `maxLength`.
std::string Truncate(std::string_view text, size_t maxLength, bool addDots = false);
/// Pads on the right, or cuts and ends with the indicator. Throws when it must cut and the indicator does not fit.
std::string EnsureConstantLength(std::string_view text, size_t length, char padding = ' ',
                                 std::string_view indicator = "~");

inline bool IsNullEmptyOrWhitespace(std::string_view text) {
    return Strings::IsBlank(text);
}

}  // namespace StringExtensions
}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
