#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "Engine/Math/Math.h"
#include "Korrin/Utils/Helpers/MathHelper.h"

namespace Korrin::inline Utils::inline NumericUtils {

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
/// turns NaN into 0, while one in double precision rounds to nearest and refuses NaN. A float or double product keeps
/// its own range: rounding it through an int would throw, or cap, on a large amount that the type holds exactly.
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

// Every int and float is exact as a double, so an int keeps its value (a pass through single precision would turn
// 16,777,217 into 16,777,216).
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

/// The arithmetic of one number type as an object, for code that picks its number type at run time. Each answers as
/// the function of Operator of the same name does. A product within the type is the factor form of its own type.
template <Numeric T>
class IOperatorBundle {
public:
    virtual ~IOperatorBundle() = default;

    virtual T Zero() const = 0;
    virtual T One() const = 0;
    virtual T Add(T a, T b) const = 0;
    virtual T Subtract(T a, T b) const = 0;
    virtual T Multiply(T a, double b, RoundingMode roundingMode) const = 0;
    virtual T Multiply(T a, float b, RoundingMode roundingMode) const = 0;
    virtual T Multiply(T a, int b, RoundingMode roundingMode) const = 0;
    virtual T Multiply(T a, double b) const = 0;
    virtual T Multiply(T a, float b) const = 0;
    virtual T Multiply(T a, int b) const = 0;
    virtual T Divide(T a, T b) const = 0;
    virtual T Min(T a, T b) const = 0;
    virtual T Min(std::span<const T> values) const = 0;
    virtual T Max(T a, T b) const = 0;
    virtual T Max(std::span<const T> values) const = 0;
    virtual T Mod(T a, T b) const = 0;
    virtual T Floor(T a) const = 0;
    virtual T Round(T a) const = 0;
    virtual T Ceil(T a) const = 0;
    virtual bool Equals(T a, T b) const = 0;
    virtual int CompareTo(T a, T b) const = 0;
    virtual T FromInt(int val) const = 0;
    virtual T FromDouble(double val) const = 0;
};

template <Numeric T>
class OperatorBundleOf final : public IOperatorBundle<T> {
public:
    T Zero() const override { return Operator::Zero<T>(); }
    T One() const override { return Operator::One<T>(); }
    T Add(T a, T b) const override { return Operator::Add(a, b); }
    T Subtract(T a, T b) const override { return Operator::Subtract(a, b); }
    T Multiply(T a, double b, RoundingMode roundingMode) const override {
        return Operator::Multiply(a, b, roundingMode);
    }
    T Multiply(T a, float b, RoundingMode roundingMode) const override {
        return Operator::Multiply(a, b, roundingMode);
    }
    T Multiply(T a, int b, RoundingMode roundingMode) const override { return Operator::Multiply(a, b, roundingMode); }
    T Multiply(T a, double b) const override { return Operator::Multiply(a, b); }
    T Multiply(T a, float b) const override { return Operator::Multiply(a, b); }
    T Multiply(T a, int b) const override { return Operator::Multiply(a, b); }
    T Divide(T a, T b) const override { return Operator::Divide(a, b); }
    T Min(T a, T b) const override { return Operator::Min(a, b); }
    T Min(std::span<const T> values) const override { return Operator::Min(values); }
    T Max(T a, T b) const override { return Operator::Max(a, b); }
    T Max(std::span<const T> values) const override { return Operator::Max(values); }
    T Mod(T a, T b) const override { return Operator::Mod(a, b); }
    T Floor(T a) const override { return Operator::Floor(a); }
    T Round(T a) const override { return Operator::Round(a); }
    T Ceil(T a) const override { return Operator::Ceil(a); }
    bool Equals(T a, T b) const override { return Operator::Equals(a, b); }
    int CompareTo(T a, T b) const override { return Operator::CompareTo(a, b); }
    T FromInt(int val) const override { return Operator::FromInt<T>(val); }
    T FromDouble(double val) const override { return Operator::FromDouble<T>(val); }
};

using IntOperatorBundle = OperatorBundleOf<int>;
using FloatOperatorBundle = OperatorBundleOf<float>;
using DoubleOperatorBundle = OperatorBundleOf<double>;

namespace Operator {
/// The one bundle of T, made on first use. Only int, float and double have one: any other T does not compile.
template <Numeric T>
const IOperatorBundle<T>& OperatorBundle() {
    static const OperatorBundleOf<T> bundle;
    return bundle;
}
}  // namespace Operator

}  // namespace Korrin::inline Utils::inline NumericUtils
