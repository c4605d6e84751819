#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct Culture;

/// A finite number as decimal digits, so that it rounds as it reads: 2.675 to two places is 2.68.
class DecimalDigits {
public:
    /// From plain or scientific text, such as "-12.5" or "1.25e+01".
    explicit DecimalDigits(std::string_view text);

    /// Lays the number out by a standard or a custom pattern. `precision` is how many significant digits it is good
    /// for, which decides when the general pattern turns to an exponent.
    std::string Format(std::string_view pattern, int precision, const Culture& culture) const;

    bool IsZero() const { return _digits.empty(); }
    /// Never true of zero, so that nothing is shown as "-0".
    bool IsNegative() const { return _negative && !IsZero(); }
    /// The power of ten of the first digit.
    int Exponent() const { return IsZero() ? 0 : _point - 1; }

    /// Multiplies by a power of ten.
    void Shift(int places) { _point += IsZero() ? 0 : places; }
    /// Halves go away from zero.
    void RoundToSignificant(int count);
    void RoundToDecimals(int count) { RoundToSignificant(_point + count); }

    /// The digits on either side of the point, padded with zeros to at least `minCount`.
    std::string Whole(int minCount) const;
    std::string Fraction(int minCount) const;

private:
    std::string _digits;  ///< Without leading or trailing zeros.
    int _point = 0;       ///< How many digits stand before the point; may lie outside them.
    bool _negative = false;
};

}  // namespace Engine
