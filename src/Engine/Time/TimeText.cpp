/*
 * Reads and writes the pieces of text that dates and spans have in common. Reader consumes its
 * text from the front and records failures instead of throwing, so callers can read on and ask at
 * the end. Expand walks a pattern run by run, writing fractions itself and leaving other letters
 * to the caller's writer.
 */
#include "Engine/Time/TimeText.h"

#include <fmt/format.h>

#include <algorithm>

#include "Engine/Format/Strings.h"
#include "Engine/Time/TimeSpan.h"

namespace Engine::TimeText {

namespace {

constexpr size_t FRACTION_DIGITS = 7;

void AppendFraction(std::string& text, uint64_t ticks, size_t count, bool trim) {
    std::string digits = ZeroPadded(static_cast<int64_t>(ticks % TimeSpan::TICKS_PER_SECOND), FRACTION_DIGITS);
    // Cuts without rounding, or fills with zeros: 2500000 ticks in three digits are "250", which
    // trimming makes "25".
    digits.resize(count, '0');
    const std::string_view shown = trim ? Strings::TrimEnd(digits, "0") : digits;
    // A fraction trimmed to nothing takes its point along, so "ss.FFF" shows a whole second as
    // "05".
    if (shown.empty() && text.ends_with('.')) text.pop_back();
    text += shown;
}

}  // namespace

bool Reader::Accept(char character) {
    if (!_rest.starts_with(character)) return false;
    _rest.remove_prefix(1);
    return true;
}

std::string_view Reader::Digits(size_t maxCount) {
    const std::string_view digits = _rest.substr(0, std::min(maxCount, _rest.find_first_not_of("0123456789")));
    _rest.remove_prefix(digits.size());
    _failed |= digits.empty();
    return digits;
}

int Reader::Number(size_t maxDigits, int maxValue) {
    const int number = Strings::ParseInt(Digits(maxDigits)).value_or(0);
    // Too large a number fails the read but is still limited, so callers go on calculating with a
    // value in range.
    _failed |= number > maxValue;
    return std::min(number, maxValue);
}

int64_t Reader::MinutesAndSeconds(size_t maxFractionDigits) {
    Expect(':');
    int64_t ticks = Number(2, 59) * TimeSpan::TICKS_PER_MINUTE;
    if (!Accept(':')) return ticks;
    ticks += Number(2, 59) * TimeSpan::TICKS_PER_SECOND;
    if (!Accept('.')) return ticks;
    std::string fraction(Digits(std::min(maxFractionDigits, _rest.size())));
    // Filled up to seven digits, the fraction is a count of ticks: ".25" becomes 2500000. Further
    // digits are dropped.
    fraction.resize(FRACTION_DIGITS, '0');
    return ticks + Strings::ParseInt(fraction).value_or(0);
}

std::string Expand(std::string_view pattern, uint64_t ticks, const FieldWriter& writeField) {
    std::string text;
    while (!pattern.empty()) {
        const char letter = pattern.front();
        size_t length = std::min(pattern.find_first_not_of(letter), pattern.size());
        if (letter == '\\') {
            text += pattern.substr(1, 1);
            length = 2;
        } else if (letter == '\'' || letter == '"') {
            // A quote that is never closed runs to the end of the pattern.
            const size_t close = std::min(pattern.find(letter, 1), pattern.size());
            text += pattern.substr(1, close - 1);
            length = close + 1;
        } else if (letter == 'f' || letter == 'F') {
            AppendFraction(text, ticks, length, letter == 'F');
        } else if (letter != '%') {  // "%d" tells the field d from the standard pattern "d".
            text += writeField(letter, length).value_or(std::string(length, letter));
        }
        // A backslash at the very end, or an unclosed quote, gives a length beyond what is left.
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return text;
}

std::string ZeroPadded(int64_t number, size_t width) {
    return fmt::format("{:0{}}", number, width);
}

}  // namespace Engine::TimeText
