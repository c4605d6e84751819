#pragma once

#include <array>
#include <optional>
#include <string>

#include "Korrin/Utils/Helpers/MathHelper.h"

/// Abbreviates by thousands: K, M, B and T, then AA, AB and so on. A number is divided until it is below the
/// threshold, so the threshold also bounds what is shown; one of 0 or less switches abbreviation off.
namespace Korrin::inline Utils::inline NumberFormatting::LargeNumberFormatter {

/// The letters of the notations past the short ones: "A" to "Z".
inline constexpr std::array<std::string_view, 26> ALPHABET = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                              "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                              "S", "T", "U", "V", "W", "X", "Y", "Z"};
/// The suffixes of 0 to 4 divisions by 1000.
inline constexpr std::array<std::string_view, 5> SHORT_NOTATION = {"", "K", "M", "B", "T"};

/// A rounded mantissa and the suffix that goes with it.
struct Abbreviation {
    double Number = 0;
    std::string Notation;
};

/// Pads the decimals to keep the significant digits visible: "1.0K". A limit above 0 caps the divisions.
std::string Convert(double num, RoundingMode roundingMode, double threshold, int minSignificantDigits,
                    bool useThousandSeparatorComma, int shortNotationLimitCount);
/// Works in single precision and rounds only after dividing, so the mantissa can round up to the threshold.
std::string Convert(int num, RoundingMode roundingMode, int threshold, int minSignificantDigits,
                    bool useThousandSeparatorComma, int shortNotationLimitCount);

/// Nothing for a number below the threshold, which every negative one is.
std::optional<Abbreviation> TryConvertNotation(double number, RoundingMode roundingMode, double threshold,
                                               int minSignificantDigits, int minDecimalDigits);
/// "AA" for 0.
std::string GetGenericNotation(int index);

}  // namespace Korrin::inline Utils::inline NumberFormatting::LargeNumberFormatter
