#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "Engine/Math/Math.h"
#include "Korrin/Utils/Helpers/MathHelper.h"

namespace Korrin {

/// The types in which an amount can be held.
template <class T>
concept Numeric = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, double>;

/// Arithmetic for code that is generic over its number type. None of it is undefined: ints wrap, an int divided by
/// zero is 0, and a product that does not fit its int throws std::overflow_error.
namespace Operator {

template <class T>
using Same = std::type_identity_t<T>;
template <class T>
inline constexpr bool IS_INT = std::same_as<T, int>;

template <Numeric T>
constexpr T Zero() {
    return 0;
}
template <Numeric T>
constexpr T One() {
    return 1;
}
template <Numeric T>
constexpr T FromInt(int value) {
    return static_cast<T>(value);
}
template <Numeric T>
T FromDouble(double value) {
    if constexpr (IS_INT<T>) {
        return MathHelper::RoundToInt(value, RoundingMode::Nearest);
    } else {
        return static_cast<T>(value);
    }
}

template <Numeric T>
constexpr T Add(T a, Same<T> b) {
    if constexpr (IS_INT<T>) return Math::WrappingAdd(a, b);
    return a + b;
}
template <Numeric T>
constexpr T Subtract(T a, Same<T> b) {
    if constexpr (IS_INT<T>) return Math::WrappingSubtract(a, b);
    return a - b;
}

/// Multiplies in the wider of the two types. An int result is rounded to nearest.
template <Numeric T, Numeric Factor>
T Multiply(T a, Factor b) {
    using Product = std::common_type_t<T, Factor>;
    if constexpr (IS_INT<Product>) return Math::WrappingMultiply(a, b);
    return FromDouble<T>(static_cast<Product>(a) * static_cast<Product>(b));
}

/// Always gives a whole number. As in `MathHelper::RoundToInt`, a product in single precision truncates for `None` and
/// turns NaN into 0, while one in double precision rounds to nearest and refuses NaN.
template <Numeric T, Numeric Factor>
T Multiply(T a, Factor b, RoundingMode roundingMode) {
    using Product = std::common_type_t<T, Factor>;
    const Product product = Multiply(static_cast<Product>(a), static_cast<Product>(b));
    if constexpr (IS_INT<Product>) {
        return product;
    } else if constexpr (IS_INT<T>) {
        return MathHelper::RoundToInt(product, roundingMode);
    } else if constexpr (std::same_as<Product, float>) {
        return std::isnan(product) ? 0 : std::trunc(MathHelper::Round(product, roundingMode));
    } else {
        if (!std::isfinite(product)) throw std::overflow_error("The product is not a finite number");
        return static_cast<T>(Math::Round(MathHelper::Round(product, roundingMode)));
    }
}

template <Numeric T>
constexpr T Divide(T a, Same<T> b) {
    if constexpr (IS_INT<T>) return b == 0 ? 0 : static_cast<int>(int64_t{a} / b);
    return a / b;
}
/// Has the sign of `a`.
template <Numeric T>
T Mod(T a, Same<T> b) {
    if constexpr (IS_INT<T>) {
        return b == 0 ? a : static_cast<int>(int64_t{a} % b);
    } else {
        return static_cast<T>(std::fmod(a, b));
    }
}

template <Numeric T>
T Min(T a, Same<T> b) {
    return a < b || (std::same_as<T, double> && std::isnan(a)) ? a : b;
}
template <Numeric T>
T Max(T a, Same<T> b) {
    return a > b || (std::same_as<T, double> && std::isnan(a)) ? a : b;
}
/// These two give 0 for no values.
template <Numeric T>
T Min(std::span<const T> values) {
    return values.empty() ? 0 : std::ranges::min(values);
}
template <Numeric T>
T Max(std::span<const T> values) {
    return values.empty() ? 0 : std::ranges::max(values);
}

// Every int and float is exact as a double.
template <Numeric T>
T Floor(T a) {
    return Math::ConvertTo<T>(std::floor(static_cast<double>(a)));
}
template <Numeric T>
T Round(T a) {
    return Math::ConvertTo<T>(Math::Round(static_cast<double>(a)));
}
template <Numeric T>
T Ceil(T a) {
    return Math::ConvertTo<T>(std::ceil(static_cast<double>(a)));
}

/// Exact. An infinity equals nothing.
template <Numeric T>
constexpr bool Equals(T a, Same<T> b) {
    return Subtract(a, b) == 0;
}
/// -1, 0 or 1. NaN orders below every number.
template <Numeric T>
int CompareTo(T a, Same<T> b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(b) - std::isnan(a);
    return (a > b) - (a < b);
}

}  // namespace Operator

}  // namespace Korrin
