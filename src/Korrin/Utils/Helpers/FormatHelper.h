#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "Korrin/Prelude.h"

/// Digit grouping and forced decimals. The decimal separator is a point in every language, until `InPlayersCulture`.
namespace Korrin::FormatHelper {

/// A float keeps 7 significant digits and a double 15; beyond those they take an exponent.
std::string NumberText(std::integral auto value) {
    return std::to_string(value);
}
std::string NumberText(float value);
std::string NumberText(double value);
inline std::string NumberText(std::string_view asString) {
    return std::string(asString);
}

/// Pads the decimals with zeros, never cutting or rounding them, and groups the digits before the point.
std::string GroupAndPad(std::string text, int forcedMinDecimalDigits, std::string_view thousandsSeparator);

/// `value` is a number or the text of one.
std::string FormatNumber(const auto& value, int forcedMinDecimalDigits, std::string_view thousandsSeparator) {
    return GroupAndPad(NumberText(value), forcedMinDecimalDigits, thousandsSeparator);
}
std::string FormatLargeNumber(const auto& value, int forcedMinDecimalDigits = 0,
                              bool useThousandsSeparatorComma = true) {
    return GroupAndPad(NumberText(value), forcedMinDecimalDigits, useThousandsSeparatorComma ? "," : "");
}

/// The digits as the player's language writes them: "2,5" in German. A group separator that would read as the decimal
/// comma becomes the language's own.
std::string InPlayersCulture(std::string text, std::string_view groups);

}  // namespace Korrin::FormatHelper
