/*
 * Does fixed-point arithmetic on raw 64-bit values. The basic operators compute in 128 bits and
 * clamp the result back, while powers, logarithms, roots and angles take a detour through double.
 * The JSON form carries the raw value.
 */
#include "Korrin/Data/Fixed64.h"

#include <cmath>
#include <stdexcept>

#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"

namespace Korrin {

namespace {

using Wide = __int128;

Fixed64 Saturated(Wide raw) {
    return Fixed64::FromRaw(static_cast<int64_t>(std::clamp<Wide>(raw, Fixed64::MIN_VALUE, Fixed64::MAX_VALUE)));
}

Wide Divisor(Fixed64 value) {
    if (value == Fixed64::Zero) throw std::domain_error("Attempted to divide by zero.");
    return value.RawValue();
}

}  // namespace

Fixed64::Fixed64(double value) : _rawValue(Math::TruncateToInt64(value * ONE)) {}

Fixed64 Fixed64::operator+(Fixed64 other) const {
    return Saturated(Wide(_rawValue) + other._rawValue);
}

Fixed64 Fixed64::operator-(Fixed64 other) const {
    return Saturated(Wide(_rawValue) - other._rawValue);
}

Fixed64 Fixed64::operator*(Fixed64 other) const {
    // The product has 64 fractional bits, so 32 are shifted out. The shift floors: raw -1 times
    // 0.5 gives raw -1, not 0.
    return Saturated(Wide(_rawValue) * other._rawValue >> FRACTIONAL_PLACES);
}

Fixed64 Fixed64::operator/(Fixed64 other) const {
    // Computes twice the quotient, so that adding 1 away from zero and halving rounds to nearest.
    // Raw 1 divided by 2.0 gives 1 half, then (1 + 1) / 2 = 1; ties move away from zero.
    const Wide halves = Wide(_rawValue) * ONE * 2 / Divisor(other);
    return Saturated((halves + (halves < 0 ? -1 : 1)) / 2);
}

Fixed64 Fixed64::operator%(Fixed64 other) const {
    // The remainder takes the sign of the dividend: -5 % 3 is -2.
    return Saturated(_rawValue % Divisor(other));
}

Fixed64 Fixed64::Round() const {
    // The low bits measure the distance above the floor, for negatives too. For -2.5 the floor is
    // -3, which is odd, so the tie goes up to -2; 2.5 goes down to 2.
    const int64_t fraction = _rawValue & (ONE - 1);
    const bool isOdd = (_rawValue & ONE) != 0;
    return fraction > ONE / 2 || (fraction == ONE / 2 && isOdd) ? Ceiling() : Floor();
}

Fixed64 Fixed64::Pow(Fixed64 exponent) const {
    return Fixed64(std::pow(double(*this), double(exponent)));
}

Fixed64 Fixed64::Log2() const {
    return _rawValue > 0 ? Fixed64(std::log2(double(*this))) : Zero;
}

Fixed64 Fixed64::Sqrt() const {
    return Fixed64(std::sqrt(double(*this)));
}

Fixed64 Fixed64::Acos() const {
    return Fixed64(std::acos(double(*this)));
}

Fixed64 Fixed64::Atan() const {
    return Fixed64(std::atan(double(*this)));
}

Fixed64 Fixed64::FromJson(const Json& node) {
    return Fixed64Converter::ReadJson(node);
}

Json Fixed64::ToJson() const {
    return Fixed64Converter::WriteJson(*this);
}

Json Fixed64Converter::WriteJson(Fixed64 value) {
    return std::to_string(value.RawValue());
}

Fixed64 Fixed64Converter::ReadJson(const Json& node) {
    // The text "4294967296" therefore reads as 1. A JSON number is refused, even a whole one.
    const std::optional<int64_t> raw = node.IsString() ? Strings::ParseInt64(node.AsString()) : std::nullopt;
    if (!raw) throw JsonException("A fixed-point number is a text that holds its raw value");
    return Fixed64::FromRaw(*raw);
}

}  // namespace Korrin
