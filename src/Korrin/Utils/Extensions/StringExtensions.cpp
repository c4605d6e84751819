/*
 * Searches, prettifies, cuts and pads text for display, with the fixed-length form built on the
 * plain cut.
 */
#include "Korrin/Utils/Extensions/StringExtensions.h"

namespace Korrin::inline Core::inline ExtensionMethods::StringExtensions {

bool Contains(std::string_view source, std::string_view part, StringComparison comparison) {
    return comparison == StringComparison::Ordinal ? Strings::Contains(source, part)
                                                   : Strings::ContainsIgnoreCase(source, part);
}

std::string Nicify(std::string_view text) {
    std::string nice;
    bool inWord = false;
    for (const char letter : text) {
        // A space goes in only after a small letter or digit, so runs of capitals stay whole:
        // "HTTPServer2Go" becomes "HTTPServer2 Go".
        if (inWord && letter >= 'A' && letter <= 'Z') nice += ' ';
        nice += letter == '_' ? ' ' : letter;
        inWord = (letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9');
    }
    return nice;
}

std::string Truncate(std::string_view text, size_t maxLength, bool addDots) {
    const std::string kept(Strings::Left(text, maxLength));
    // Comparing bytes is enough here, because the kept part is a prefix and is shorter only if
    // something was cut.
    return addDots && kept.size() < text.size() ? kept + "..." : kept;
}

std::string EnsureConstantLength(std::string_view text, size_t length, char padding, std::string_view indicator) {
    if (Strings::Length(text) <= length) return std::string(text).append(length - Strings::Length(text), padding);
    // Must precede the subtraction below, which would wrap around for a longer indicator. With
    // length 5, "abcdefg" and "~" give "abcd~".
    if (Strings::Length(indicator) > length) throw std::out_of_range("The indicator is longer than the text may be");
    return Truncate(text, length - Strings::Length(indicator)).append(indicator);
}

}  // namespace Korrin::inline Core::inline ExtensionMethods::StringExtensions
