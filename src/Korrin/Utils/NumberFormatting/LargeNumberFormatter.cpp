/*
 * Shortens a number in two stages: Reduce divides it by 1000 until it drops below the threshold or
 * hits the limit, and the number of divisions then picks the suffix. The Convert overloads work on
 * the absolute value and put the sign back when writing, while TryConvertNotation hands the
 * mantissa and suffix back separately for the caller to format. Zero divisions means that the
 * number is not abbreviated.
 */
#include "Korrin/Utils/NumberFormatting/LargeNumberFormatter.h"

#include "Korrin/Utils/Helpers/FormatHelper.h"

namespace Korrin::inline Utils::inline NumberFormatting::LargeNumberFormatter {

namespace {

std::string NotationFor(int divisions) {
    constexpr int SHORT_COUNT = static_cast<int>(SHORT_NOTATION.size());
    // The two-letter suffixes begin where the short ones end: 4 divisions give "T", 5 give index
    // 0, "AA".
    return divisions < SHORT_COUNT ? std::string(SHORT_NOTATION.at(divisions))
                                   : GetGenericNotation(divisions - SHORT_COUNT);
}

/// Divides by 1000 while the quotient, rounded by `mode`, reaches the threshold. Returns how often.
template <class Real>
int Reduce(Real& number, Real threshold, RoundingMode mode, int limit) {
    // Negated so that NaN, which fails every comparison, also gives 0. Infinity is kept out
    // because dividing never shrinks it, and the loop would not end.
    if (!(threshold > 0 && number >= threshold && std::isfinite(number))) return 0;
    int divisions = 0;
    // Rounding up never gets below a threshold of 1, hence the test of the number itself.
    do {
        number /= 1000;
        // Counted before the test, so it is at least 1 there and a limit of 0 never matches: no
        // cap.
        ++divisions;
    } while (MathHelper::Round(number, mode) >= threshold && number >= 1 && divisions != limit);
    return divisions;
}

template <class Real>
std::string Write(Real mantissa, bool negative, int divisions, RoundingMode mode, int minSignificantDigits,
                  bool useComma) {
    // A mantissa that rounds to 0 still counts one digit, so that 500 over a threshold of 100 reads "0.5K".
    const Real whole = MathHelper::Round(mantissa, mode);
    const int digits = whole == 0 ? 1 : MathHelper::CountDigits(whole);
    const int decimals = divisions > 0 ? std::max(minSignificantDigits - digits, 0) : 0;
    // Starts again from the mantissa, since `whole` has already lost its decimals.
    const Real shown = MathHelper::Round(mantissa, decimals, mode);
    return FormatHelper::FormatLargeNumber(negative ? -shown : shown, decimals, useComma) + NotationFor(divisions);
}

}  // namespace

std::string Convert(double num, RoundingMode roundingMode, double threshold, int minSignificantDigits,
                    bool useThousandSeparatorComma, int shortNotationLimitCount) {
    double mantissa = std::abs(num);
    const int divisions = Reduce(mantissa, threshold, roundingMode, shortNotationLimitCount);
    return Write(mantissa, num < 0, divisions, roundingMode, minSignificantDigits, useThousandSeparatorComma);
}

std::string Convert(int num, RoundingMode roundingMode, int threshold, int minSignificantDigits,
                    bool useThousandSeparatorComma, int shortNotationLimitCount) {
    // Cast first, because the lowest int has no positive counterpart.
    float mantissa = std::abs(static_cast<float>(num));
    // Reduced unrounded: with Nearest and a threshold of 1000, 999,999 stops at 999.999 and reads
    // 1000K, where the double overload goes on to 1.0M.
    const int divisions = Reduce(mantissa, static_cast<float>(threshold), RoundingMode::None, shortNotationLimitCount);
    // Written from the int itself, since a float would lose the digits past the seventh.
    if (divisions == 0) return FormatHelper::FormatLargeNumber(num, 0, useThousandSeparatorComma);
    return Write(mantissa, num < 0, divisions, roundingMode, minSignificantDigits, useThousandSeparatorComma);
}

std::optional<Abbreviation> TryConvertNotation(double number, RoundingMode roundingMode, double threshold,
                                               int minSignificantDigits, int minDecimalDigits) {
    const int divisions = Reduce(number, threshold, roundingMode, 0);
    if (divisions == 0) return std::nullopt;
    const int missingDigits = minSignificantDigits - MathHelper::CountDigits(number);
    // With minima of 3 significant and 1 decimal digit, a mantissa of 1.5 gets max(2, 1) = 2
    // decimals.
    const int decimals = missingDigits >= 1 ? std::max(missingDigits, minDecimalDigits) : minDecimalDigits;
    std::string notation = NotationFor(divisions);
    return Abbreviation{MathHelper::Round(number, decimals, roundingMode), std::move(notation)};
}

// Counts in base 26, so 27 gives "BB". The last index is 675, "ZZ"; beyond it `at` throws.
std::string GetGenericNotation(int index) {
    constexpr int LETTERS = static_cast<int>(ALPHABET.size());
    return std::string(ALPHABET.at(index / LETTERS)) += ALPHABET.at(index % LETTERS);
}

}  // namespace Korrin::inline Utils::inline NumberFormatting::LargeNumberFormatter
