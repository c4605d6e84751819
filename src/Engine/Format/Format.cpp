/*
 * Fills text patterns with values of mixed types. FormatList walks the pattern and hands what
 * stands between two braces to FormatItem, which reads index, width and pattern and asks the
 * argument for its text. FormatArgument::ToString then picks the Write overload for the type held,
 * and numbers go on through DecimalDigits. An item that cannot be read comes back as nullopt and
 * ends up in the result as it was written.
 */
#include "Engine/Format/Format.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "Engine/Format/DecimalDigits.h"
#include "Engine/Format/Strings.h"

namespace Engine {

namespace {

// Bounds the padding that a pattern can ask for. An item with a larger width counts as not
// understood.
constexpr int MAX_WIDTH = 1000;

std::string Write(const std::string& text, std::string_view, const Culture&) {
    return text;
}
std::string Write(TimeSpan span, std::string_view pattern, const Culture&) {
    return span.ToString(pattern);
}
std::string Write(DateTime time, std::string_view pattern, const Culture& culture) {
    return time.ToString(pattern, culture);
}

template <std::integral Integer>
std::string Write(Integer number, std::string_view pattern, const Culture& culture) {
    // At most two digits may follow the X, so the width stays below 100. A bare "X" has no number
    // to parse and falls back to 1; 255 with "X4" gives "00FF".
    if (pattern.size() <= 3 && (pattern.starts_with('X') || pattern.starts_with('x'))) {
        // A negative number that fits an int is shown as an int's 32 bits.
        const bool isInt = std::in_range<int>(number);
        const uint64_t bits = isInt ? static_cast<uint32_t>(number) : static_cast<uint64_t>(number);
        const int width = std::max(1, Strings::ParseInt(pattern.substr(1)).value_or(1));
        const std::string digits = fmt::format("{:0{}x}", bits, width);
        return pattern.front() == 'X' ? Strings::ToUpper(digits) : digits;
    }
    // This comes to 20, the length of the largest uint64_t, so the precision covers every digit of
    // an integer.
    return DecimalDigits(fmt::to_string(number)).Format(pattern, std::numeric_limits<uint64_t>::digits10 + 1, culture);
}

template <std::floating_point Real>
std::string Write(Real number, std::string_view pattern, const Culture& culture) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";

    // 9 for a float and 17 for a double. The precision below starts two lower and grows with the
    // whole digits: a float with 8 of them is kept to 8, not 7.
    constexpr int ALL_DIGITS = std::numeric_limits<Real>::max_digits10;
    DecimalDigits digits(fmt::to_string(number));
    if (pattern == "R" || pattern == "r") return digits.Format(pattern, ALL_DIGITS, culture);
    // The last two digits are mostly the noise of arithmetic, and 0.15f * 100 should read "15". Whole digits stay.
    const int precision = std::clamp(digits.Exponent() + 1, ALL_DIGITS - 2, ALL_DIGITS);
    // "E8" or "G9" names its own number of digits, so the value must reach Format unrounded. The
    // size test also keeps out the empty pattern, whose empty first letter Contains would find.
    const bool asksForDigits = pattern.size() > 1 && Strings::Contains("EeGg", pattern.substr(0, 1));
    if (!asksForDigits) digits.RoundToSignificant(precision);
    return digits.Format(pattern, precision, culture);
}

/// `item` is what stands between the braces.
std::optional<std::string> FormatItem(std::string_view item, std::span<const FormatArgument> arguments,
                                      const Culture& culture) {
    const size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    // Commas are sought only before the first colon, so "0,8:#,##0" has width 8 and pattern
    // "#,##0".
    const size_t comma = head.find(',');
    const auto index = Strings::ParseInt(head.substr(0, comma));
    const auto width = comma == head.npos ? 0 : Strings::ParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    if (!width || *width < -MAX_WIDTH || *width > MAX_WIDTH) return std::nullopt;

    const std::string text = arguments[*index].ToString(colon == item.npos ? "" : item.substr(colon + 1), culture);
    // Counts code points, not bytes, so accented letters still line up. Text longer than the width
    // is not cut.
    const std::string padding(std::max(0, std::abs(*width) - static_cast<int>(Strings::Length(text))), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArgument::ToString(std::string_view pattern, const Culture& culture) const {
    return std::visit([&](const auto& value) { return Write(value, pattern, culture); }, _value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments, const Culture& culture) {
    std::string text;
    while (!pattern.empty()) {
        const bool isEscape = pattern.starts_with("{{") || pattern.starts_with("}}");
        const size_t close = pattern.front() == '{' && !isEscape ? pattern.find('}') : pattern.npos;
        // When the item fails, only its "{" is copied and the scan goes on right behind it. So "{x
        // {0}" with the argument 5 still gives "{x 5".
        if (close != pattern.npos) {
            if (const auto item = FormatItem(pattern.substr(1, close - 1), arguments, culture)) {
                text += *item;
                pattern.remove_prefix(close + 1);
                continue;
            }
        }
        text += pattern.front();
        pattern.remove_prefix(isEscape ? 2 : 1);
    }
    return text;
}

}  // namespace Engine
