/*
 * Turns a number held as decimal digits into text by a standard pattern, such as "N2", or a custom
 * one, such as "#,##0.00". Format tries Standard first and falls back to Custom, which splits the
 * pattern into Sections. Both work on copies of the number: they shift and round it, then read its
 * digits through Whole and Fraction. Rounding happens on the digits themselves, so no binary
 * floating point error enters here.
 */
#include "Engine/Format/DecimalDigits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Engine/Format/Culture.h"
#include "Engine/Format/Strings.h"

namespace Engine {

namespace {

int SizeOf(std::string_view text) {
    return static_cast<int>(text.size());
}

/// `remaining` counts the digits between this one and the point.
bool EndsGroup(int remaining) {
    // In 1234 the digit 1 has three digits after it and ends a group; the last digit has none and
    // does not.
    return remaining > 0 && remaining % 3 == 0;
}

std::string Fixed(DecimalDigits number, int decimals, bool grouped, const Culture& culture) {
    number.RoundToDecimals(decimals);
    std::string text = number.IsNegative() ? "-" : "";
    // At least one digit, so that a half reads 0.5 and not .5.
    const std::string whole = number.Whole(1);
    for (int i = 0; i < SizeOf(whole); ++i) {
        text += whole[i];
        if (grouped && EndsGroup(SizeOf(whole) - 1 - i)) text += culture.groupSeparator;
    }
    if (decimals > 0) text.append(culture.decimalSeparator).append(number.Fraction(decimals));
    return text;
}

std::string Plain(const DecimalDigits& number, const Culture& culture) {
    // Fraction(0) gives the decimals that the number has, so rounding to that many drops nothing.
    return Fixed(number, SizeOf(number.Fraction(0)), false, culture);
}

std::string ExponentText(char letter, int exponent, int minDigits, bool showPlus) {
    // The sign stands outside the padding: 5 with three digits and a plus gives "E+005".
    return fmt::format("{}{}{:0{}}", letter, exponent < 0 ? "-" : (showPlus ? "+" : ""), std::abs(exponent), minDigits);
}

/// Rounds, and leaves `wholeDigits` before the point. Returns the power of ten taken out.
int TakeExponent(DecimalDigits& number, int wholeDigits, int decimals) {
    // Rounding comes first because it can carry into a new digit: 9996 to three digits becomes
    // 10000, and the exponent is then 4, not 3.
    number.RoundToSignificant(wholeDigits + decimals);
    const int exponent = number.IsZero() ? 0 : number.Exponent() + 1 - wholeDigits;
    number.Shift(-exponent);
    return exponent;
}

std::string Scientific(DecimalDigits number, int decimals, char letter, const Culture& culture) {
    const int exponent = TakeExponent(number, 1, decimals);
    return Fixed(number, decimals, false, culture) + ExponentText(letter, exponent, 3, true);
}

std::string General(DecimalDigits number, int precision, char letter, const Culture& culture) {
    number.RoundToSignificant(precision);
    // Exponents from -4 up to precision - 1 are written plainly. The test follows the rounding:
    // 99999.5 at precision 5 becomes 100000 and is written "1E+05".
    if (number.Exponent() > -5 && number.Exponent() < precision) return Plain(number, culture);
    const int exponent = TakeExponent(number, 1, precision - 1);
    return Plain(number, culture) + ExponentText(letter, exponent, 2, true);
}

/// A letter and up to two digits; nothing for any other pattern.
std::optional<std::string> Standard(DecimalDigits number, std::string_view pattern, int precision,
                                    const Culture& culture) {
    // Longer patterns, or ones with anything but digits after the first character, are custom:
    // "0.00" leaves here.
    if (pattern.size() > 3 || pattern.find_first_not_of("0123456789", 1) != pattern.npos) return std::nullopt;
    const std::optional<int> count = Strings::ParseInt(pattern.substr(1));
    const char exponentLetter = pattern.front() >= 'a' ? 'e' : 'E';
    switch (Strings::ToUpper(pattern).front()) {
        case 'F': return Fixed(number, count.value_or(2), false, culture);
        case 'N': return Fixed(number, count.value_or(2), true, culture);
        case 'E': return Scientific(number, count.value_or(6), exponentLetter, culture);
        // An absent count compares as less than 0, so "G" and "G0" both take the caller's
        // precision.
        case 'G': return General(number, count > 0 ? *count : precision, exponentLetter, culture);
        case 'R': return General(number, precision, 'E', culture);
        // Shifting by two places multiplies by 100, so 0.125 is written as 12.50 and the suffix.
        case 'P': number.Shift(2); return Fixed(number, count.value_or(2), true, culture).append(culture.percentSuffix);
        case 'D':
            number.RoundToDecimals(0);
            // The count is a least width, filled with zeros: 7 with "D3" gives "007". "D0" still
            // shows one digit.
            return (number.IsNegative() ? "-" : "") + number.Whole(std::max(1, count.value_or(1)));
        default: return std::nullopt;
    }
}

/// One of the up to three parts of a custom pattern: for positive numbers, negative numbers and zero.
class Section {
public:
    /// Takes the section, and the semicolon that ends it, off the front of `pattern`.
    explicit Section(std::string_view& pattern) {
        // An unclosed quote claims more characters than are left, hence the min. A semicolon that
        // is quoted or escaped is consumed inside Read and does not end the section.
        while (!pattern.empty() && pattern.front() != ';')
            pattern.remove_prefix(std::min(Read(pattern), pattern.size()));
        if (!pattern.empty()) pattern.remove_prefix(1);
        // Commas that no later whole digit claimed each divide by a thousand: "0,," shows 12345678
        // as 12.
        _shift -= 3 * _pendingCommas;
    }

    bool IsEmpty() const { return _pieces.empty(); }

    /// Scales and rounds the number to what this section shows, and returns the exponent to show with it.
    int Fit(DecimalDigits& number) const {
        number.Shift(_shift);
        // A pattern with an exponent but no whole places still keeps one digit before the point.
        if (_scientific) return TakeExponent(number, std::max(_wholePlaces, 1), _decimals);
        number.RoundToDecimals(_decimals);
        return 0;
    }

    /// Without a sign.
    std::string Write(DecimalDigits number, const Culture& culture) const {
        const int exponent = Fit(number);
        const std::string whole = number.Whole(_minWhole), fraction = number.Fraction(_minDecimals);
        std::string text;
        int written = 0;
        // Writes whole digits until only `kept` remain. The first place thus also takes the digits
        // for which the pattern has no room: 12345 in "00-00" gives "123-45". A number with fewer
        // digits leaves the first places blank.
        const auto writeWholeExcept = [&](int kept) {
            while (SizeOf(whole) - written > kept) {
                text += whole[written++];
                if (_grouped && EndsGroup(SizeOf(whole) - written)) text += culture.groupSeparator;
            }
        };
        for (const Piece& piece : _pieces) {
            switch (piece.kind) {
                case Kind::Literal: text += piece.text; break;
                case Kind::WholeDigit: writeWholeExcept(_wholePlaces - 1 - piece.number); break;
                case Kind::Point:
                    // Needed for patterns such as ".00", which have no whole place to write the
                    // digits: 12.5 gives "12.50".
                    writeWholeExcept(0);
                    // "0.##" shows 5 without a trailing point.
                    if (!fraction.empty()) text += culture.decimalSeparator;
                    break;
                case Kind::Decimal:
                    if (piece.number < SizeOf(fraction)) text += fraction[piece.number];
                    break;
                case Kind::Exponent:
                    // The piece has at least two characters, as ReadExponent accepts none without
                    // a zero, so reading the second is valid.
                    text += ExponentText(piece.text[0], exponent, piece.number, piece.text[1] == '+');
                    break;
            }
        }
        return text;
    }

private:
    enum class Kind { Literal, WholeDigit, Point, Decimal, Exponent };
    struct Piece {
        Kind kind;
        // Mostly a view into the pattern, so a section must not outlive it.
        std::string_view text;
        int number;  ///< A digit's place from the left, or the exponent's least width.
    };

    /// Returns how many characters it used.
    size_t Read(std::string_view rest) {
        switch (rest.front()) {
            case '0':
            case '#': AddDigit(rest.front() == '0'); return 1;
            case '.':
                // Further points are skipped without being written.
                if (!_pastPoint) _pieces.push_back({Kind::Point, {}, 0});
                _pastPoint = true;
                return 1;
            // Counts only after a whole digit place and before the point; elsewhere a comma has no
            // effect.
            case ',': _pendingCommas += _wholePlaces > 0 && !_pastPoint; return 1;
            case '%': _shift += 2; return AddLiteral("%");
            case '\\': return AddLiteral(rest.substr(1, 1)) + 1;
            case '\'':
            // The 2 stands for the quotes, which are not part of the literal.
            case '"': return AddLiteral(rest.substr(1, rest.find(rest.front(), 1) - 1)) + 2;
            case 'E':
            case 'e': return ReadExponent(rest);
            default: return AddLiteral(rest.substr(0, 1));
        }
    }

    size_t ReadExponent(std::string_view rest) {
        const size_t start = rest.size() > 1 && (rest[1] == '+' || rest[1] == '-') ? 2 : 1;
        const size_t end = std::min(rest.find_first_not_of('0', start), rest.size());
        // Without zeros after it, or before any digit place, the letter is ordinary text.
        if (end == start || _wholePlaces + _decimals == 0) return AddLiteral(rest.substr(0, 1));
        _scientific = true;
        _pieces.push_back({Kind::Exponent, rest.substr(0, end), static_cast<int>(end - start)});
        return end;
    }

    size_t AddLiteral(std::string_view text) {
        _pieces.push_back({Kind::Literal, text, 0});
        return text.size();
    }

    void AddDigit(bool required) {
        if (_pastPoint) {
            _pieces.push_back({Kind::Decimal, {}, _decimals++});
            // A 0 makes the # places before it required as well: "0.#0" writes 1.5 as "1.50".
            if (required) _minDecimals = _decimals;
            return;
        }
        _pieces.push_back({Kind::WholeDigit, {}, _wholePlaces++});
        // After the first 0 every further place counts, so "0##" writes 5 as "005".
        if (required || _minWhole > 0) ++_minWhole;
        // A comma between digits asks for groups; one after the last digit divides by a thousand.
        _grouped |= _pendingCommas > 0;
        _pendingCommas = 0;
    }

    std::vector<Piece> _pieces;
    int _wholePlaces = 0;
    int _minWhole = 0;
    int _decimals = 0;
    int _minDecimals = 0;
    int _shift = 0;
    int _pendingCommas = 0;
    bool _pastPoint = false;
    bool _grouped = false;
    bool _scientific = false;
};

std::string Custom(const DecimalDigits& number, std::string_view pattern, const Culture& culture) {
    // The order matters: each section removes its part from the same `pattern`, and the next
    // starts where it stopped.
    const Section positive(pattern), negative(pattern), zero(pattern);
    // A negative section brings its own marks, so no minus is added: "0;(0)" writes -5 as "(5)".
    const bool useNegative = number.IsNegative() && !negative.IsEmpty();
    const Section& section = useNegative ? negative : positive;

    DecimalDigits shown = number;
    // Tests on a copy whether the number rounds to zero in this section: -0.3 with "0" gives "0",
    // without a sign. Write below gets the unfitted number because it fits it itself, and a "%"
    // would otherwise count twice.
    section.Fit(shown);
    if (shown.IsZero()) return (zero.IsEmpty() ? positive : zero).Write(shown, culture);
    return (number.IsNegative() && !useNegative ? "-" : "") + section.Write(number, culture);
}

}  // namespace

// The value is 0.DIGITS times ten to the power of `_point`, with no zeros at either end of the
// digits. "0.00125" has one digit before the point and three leading zeros, so it becomes "125"
// with a point of 1 - 3 = -2.
DecimalDigits::DecimalDigits(std::string_view text) : _negative(text.starts_with('-')) {
    const size_t exponentAt = text.find('e');
    const std::string_view mantissa = Strings::TrimStart(text.substr(0, exponentAt), "-");
    const std::string all = Strings::Replace(mantissa, ".", "");
    const std::string_view significant = Strings::TrimStart(all, "0");
    _digits = Strings::TrimEnd(significant, "0");
    if (IsZero()) return;
    _point = SizeOf(mantissa.substr(0, mantissa.find('.'))) - (SizeOf(all) - SizeOf(significant));
    if (exponentAt != text.npos) _point += Strings::ParseInt(text.substr(exponentAt + 1)).value_or(0);
}

std::string DecimalDigits::Format(std::string_view pattern, int precision, const Culture& culture) const {
    if (auto text = Standard(*this, pattern.empty() ? "G" : pattern, precision, culture)) return *text;
    return Custom(*this, pattern, culture);
}

void DecimalDigits::RoundToSignificant(int count) {
    if (count >= SizeOf(_digits)) return;
    // Halves go away from zero. A negative count lies left of the first digit and leaves zero,
    // while a count of 0 can still round up to a new digit.
    const bool up = count >= 0 && _digits[count] >= '5';
    _digits.resize(std::max(count, 0));
    // Rounding up drops the nines that would carry, then raises the digit before them: 12996 to
    // four digits goes from "1299" to "12" to "13". Rounding down drops zeros to keep the end free
    // of them.
    _digits.resize(Strings::TrimEnd(_digits, up ? "9" : "0").size());
    if (!up) {
        if (IsZero()) _point = 0;
    } else if (IsZero()) {
        // All digits were nines, so the carry makes a new first digit: 99.6 to two digits becomes
        // 100.
        _digits = "1";
        ++_point;
    } else {
        ++_digits.back();
    }
}

std::string DecimalDigits::Whole(int minCount) const {
    std::string whole = _digits;
    // Either cuts at the point or fills up to it: "125" with a point of 1 gives "1", "12" with a
    // point of 4 gives "1200".
    whole.resize(std::max(_point, 0), '0');
    return std::string(std::max(minCount - SizeOf(whole), 0), '0') + whole;
}

std::string DecimalDigits::Fraction(int minCount) const {
    // A negative point stands for zeros right after the decimal separator: "125" at -2 gives
    // "00125". The clamp keeps the cut inside the digits when the number is whole.
    std::string fraction(std::max(-_point, 0), '0');
    fraction += _digits.substr(std::clamp(_point, 0, SizeOf(_digits)));
    fraction.resize(std::max(minCount, SizeOf(fraction)), '0');
    return fraction;
}

}  // namespace Engine
