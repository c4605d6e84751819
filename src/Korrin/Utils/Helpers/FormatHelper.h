#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "Korrin/Prelude.h"
#include "Korrin/Utils/Helpers/StringHelper.h"

/// Digit grouping and forced decimals. The decimal separator is a point in every language, until `InPlayersCulture`.
namespace Korrin::inline Utils::inline Helpers::FormatHelper {

/// A float keeps 7 significant digits and a double 15; beyond those they take an exponent.
std::string NumberText(std::integral auto value) {
    return std::to_string(value);
}
std::string NumberText(float value);
std::string NumberText(double value);
inline std::string NumberText(std::string_view asString) {
    return std::string(asString);
}

/// Pads the decimals of the builder's number with zeros, never cutting or rounding them, and groups the digits before
/// the point; gives the builder back.
std::string& FormatNumber(std::string* stringBuilder, int forcedMinDecimalDigits, std::string_view thousandsSeparator);
/// `value` is a number or the text of one. Made in StringHelper::StringBuilder().
std::string FormatNumber(const auto& value, int forcedMinDecimalDigits, std::string_view thousandsSeparator) {
    std::string& builder = StringHelper::StringBuilder();
    builder = NumberText(value);
    return FormatNumber(&builder, forcedMinDecimalDigits, thousandsSeparator);
}
std::string FormatLargeNumber(const auto& value, int forcedMinDecimalDigits = 0,
                              bool useThousandsSeparatorComma = true) {
    return FormatNumber(value, forcedMinDecimalDigits, useThousandsSeparatorComma ? "," : "");
}

/// The digits as the player's language writes them: "2,5" in German. A group separator that would read as the decimal
/// comma becomes the language's own.
std::string InPlayersCulture(std::string text, std::string_view groups);

}  // namespace Korrin::inline Utils::inline Helpers::FormatHelper
