#pragma once

#include <compare>
#include <cstdint>
#include <limits>

#include "Engine/Json/Json.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A number with 32 bits on either side of the point. Its arithmetic is exact on every platform, and saturates.
class Fixed64 {
public:
    static constexpr int NUM_BITS = 64;
    static constexpr int FRACTIONAL_PLACES = 32;
    static constexpr int FRACTIONAL_PLACES_FOR_THOUSANDS = 29;

    // Raw values.
    static constexpr int64_t ONE = int64_t{1} << FRACTIONAL_PLACES;
    static constexpr int64_t ONE_THOUSANDS = int64_t{1} << FRACTIONAL_PLACES_FOR_THOUSANDS;
    static constexpr int64_t MAX_VALUE = std::numeric_limits<int64_t>::max();
    static constexpr int64_t MIN_VALUE = std::numeric_limits<int64_t>::min();
    static constexpr int64_t PI = 0x3243F6A88, PI_OVER_2 = 0x1921FB544, PI_TIMES_2 = 0x6487ED511, LN2 = 0xB17217F7;
    static constexpr int64_t LOG2MAX = 31 * ONE, LOG2MIN = -32 * ONE;

    static const Fixed64 MaxValue, MinValue, One, Zero, Thousand, Pi, PiOver2, PiTimes2, PiInv, PiOver2Inv, Log2Max,
        Log2Min, Ln2;

    constexpr Fixed64() = default;
    constexpr Fixed64(int value) : _rawValue(value * ONE) {}
    explicit Fixed64(double value);
    static constexpr Fixed64 FromRaw(int64_t raw) {
        Fixed64 value;
        value._rawValue = raw;
        return value;
    }
    static Fixed64 FromThousandths(int thousandths) { return Fixed64(thousandths) / 1000; }

    constexpr int64_t RawValue() const { return _rawValue; }
    explicit operator double() const { return static_cast<double>(_rawValue) / ONE; }
    /// Rounds down.
    explicit operator int() const { return static_cast<int>(_rawValue >> FRACTIONAL_PLACES); }

    Fixed64 operator+(Fixed64 other) const;
    Fixed64 operator-(Fixed64 other) const;
    /// Rounds down.
    Fixed64 operator*(Fixed64 other) const;
    /// Rounds to nearest. Throws std::domain_error for zero, as `%` does.
    Fixed64 operator/(Fixed64 other) const;
    Fixed64 operator%(Fixed64 other) const;
    Fixed64 operator-() const { return Fixed64() - *this; }
    auto operator<=>(const Fixed64&) const = default;

    int Sign() const { return (_rawValue > 0) - (_rawValue < 0); }
    Fixed64 Abs() const { return _rawValue < 0 ? -*this : *this; }
    Fixed64 Floor() const { return FromRaw(_rawValue & -ONE); }
    Fixed64 Ceiling() const { return Floor() == *this ? *this : Floor() + 1; }
    /// Halves go to even.
    Fixed64 Round() const;

    // These go through a double, so their last bits may differ between platforms. Outside its domain each gives 0.
    Fixed64 Pow(Fixed64 exponent) const;
    Fixed64 Log2() const;
    Fixed64 Ln() const { return Log2() * Ln2; }
    Fixed64 Sqrt() const;
    Fixed64 Acos() const;
    Fixed64 Atan() const;

    /// See Fixed64Converter.
    static Fixed64 FromJson(const Json& node);
    Json ToJson() const;

private:
    int64_t _rawValue = 0;
};

inline constexpr Fixed64 Fixed64::MaxValue = FromRaw(MAX_VALUE), Fixed64::MinValue = FromRaw(MIN_VALUE);
inline constexpr Fixed64 Fixed64::One = 1, Fixed64::Zero = 0, Fixed64::Thousand = 1000;
inline constexpr Fixed64 Fixed64::Pi = FromRaw(PI), Fixed64::PiOver2 = FromRaw(PI_OVER_2);
inline constexpr Fixed64 Fixed64::PiTimes2 = FromRaw(PI_TIMES_2), Fixed64::Ln2 = FromRaw(LN2);
inline constexpr Fixed64 Fixed64::PiInv = FromRaw(0x517CC1B7), Fixed64::PiOver2Inv = FromRaw(0xA2F9836E);
inline constexpr Fixed64 Fixed64::Log2Max = FromRaw(LOG2MAX), Fixed64::Log2Min = FromRaw(LOG2MIN);

/// The JSON form of a Fixed64: its raw value as a decimal text, which no reader of JSON will round.
namespace Fixed64Converter {
Json WriteJson(Fixed64 value);
/// Throws for anything but a text that holds a whole number.
Fixed64 ReadJson(const Json& node);
}  // namespace Fixed64Converter

}  // namespace Korrin
