/*
 * Reads a configuration word as a boolean by matching it against two patterns; one function
 * reports an unknown word as an empty optional, the other throws.
 */
#include "Korrin/Utils/Helpers/BooleanHelper.h"

#include <fmt/format.h>

#include <regex>
#include <stdexcept>
#include <string>

namespace Korrin::inline Utils::inline Helpers::BooleanHelper {

std::optional<bool> TryParseBoolean(std::string_view text) {
    // Static, so that the patterns are compiled once, at the first call.
    static const std::regex truePattern(BOOLEAN_TRUE_PATTERN, std::regex::icase);
    static const std::regex falsePattern(BOOLEAN_FALSE_PATTERN, std::regex::icase);
    const std::string word(text);
    // The whole text has to match: "YES" is true, but " yes" with a space is neither value.
    if (std::regex_match(word, truePattern)) return true;
    if (std::regex_match(word, falsePattern)) return false;
    return std::nullopt;
}

bool ToBoolean(std::string_view text) {
    // Tests whether there is a value, not what it is, so a parsed false is returned and does not
    // throw.
    if (const auto value = TryParseBoolean(text)) return *value;
    throw std::invalid_argument(fmt::format("ConfigValue '{}' is not a boolean value", text));
}

}  // namespace Korrin::inline Utils::inline Helpers::BooleanHelper
