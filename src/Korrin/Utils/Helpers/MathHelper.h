#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Math/Vector.h"
#include "Korrin/Prelude.h"

namespace Korrin {

inline namespace Utils {
inline namespace Helpers {
/// Scalar helpers, and the rounding rules that decide which whole numbers players see and own.
namespace MathHelper {

/// `Nearest` takes halves to the even neighbour.
enum class RoundingMode { Floor, Nearest, Ceil, None };

float Round(float value, RoundingMode roundingMode);
double Round(double value, RoundingMode roundingMode);
/// To `digits` decimals, which may be negative.
float Round(float value, int digits, RoundingMode roundingMode);
double Round(double value, int digits, RoundingMode roundingMode);
/// `None` truncates. Out of range saturates, and NaN gives 0.
int RoundToInt(float value, RoundingMode roundingMode);
/// `None` rounds to nearest. Throws std::overflow_error out of range, and for NaN.
int RoundToInt(double value, RoundingMode roundingMode);
int MultiplyAndRound(int value, float byValue, RoundingMode roundingMode);
/// `nearest` must be a positive multiple of 10. Halves go up.
int RoundToNearest(int value, int nearest);
/// 123456 to two digits is 120000. The mode applies only to values below 10.
double RoundToXLeadingDigits(double value, int leadingDigits, RoundingMode decimalDigitsRoundingMode);
/// The digits before the point: 0 or less below 1, and the lowest int for 0.
int CountDigits(double number);

template <std::integral T>
constexpr T Min(T value1, T value2) {
    return std::min(value1, value2);
}
template <std::integral T>
constexpr T Max(T value1, T value2) {
    return std::max(value1, value2);
}
constexpr float Saturate(float value) {
    return Math::Clamp01(value);
}
template <class T>
constexpr T Limit(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return Math::Clamp(value, min, max);
}
/// Both ends are inside.
template <class T>
constexpr bool IsInRange(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return min <= value && value <= max;
}
constexpr bool IsOutsideLimit(float value, float min, float max) {
    return value > max || value < min;
}
inline bool Approximately(float a, float b, float epsilon) {
    return std::abs(a - b) < epsilon;
}
constexpr bool IsSignificantlyLarger(float a, float b, float significance) {
    return a - b > significance;
}
constexpr bool IsSignificantlySmaller(float a, float b, float significance) {
    return a - b < -significance;
}
constexpr bool IsPowerOfTwo(int num) {
    return std::has_single_bit(static_cast<uint32_t>(num));
}
/// NaN for no values.
float Average(std::span<const float> values);

/// Never negative for a positive `m`.
int PositiveModulo(int x, int m);
int64_t PositiveModulo(int64_t x, int64_t m);
float PositiveModulo(float x, float m);

/// In degrees. A `min` above `max` is a range that runs through 0.
float LimitAngle(float value, float min, float max);
bool IsOutsideAngle(float value, float min, float max);
/// From an anticlockwise angle of -180 to 180 to a clockwise one above 0 and up to 360.
constexpr float Atan2Normalize(float value) {
    return value < 0 ? -value : 360 - value;
}

/// Not clamped.
inline Vector3 Lerp(Vector3 from, Vector3 to, float delta) {
    return LerpUnclamped(from, to, delta);
}
inline Vector3 SetVectorLength(Vector3 vector, float size) {
    return Normalized(vector) * size;
}
/// Nothing when the line is parallel to the plane.
std::optional<Vector3> LinePlaneIntersection(Vector3 linePoint, Vector3 lineVec, Vector3 planeNormal,
                                             Vector3 planePoint);
/// Eases a rotation towards its target. Speeds are in degrees a second; the time step defaults to the frame's.
Quaternion SmoothDampQuaternion(Quaternion current, Quaternion target, float& currentVelocity, float smoothTime,
                                float maxSpeed = std::numeric_limits<float>::infinity(),
                                std::optional<float> deltaTime = {});

/// One 32-bit pattern, read as an int and as a float.
struct IntFloatUnion {
    explicit constexpr IntFloatUnion(int bits) : intValue(bits), floatValue(std::bit_cast<float>(bits)) {}
    explicit constexpr IntFloatUnion(float value) : intValue(std::bit_cast<int>(value)), floatValue(value) {}
    int intValue;
    float floatValue;
};
/// One 64-bit pattern, read as a long and as a double.
struct LongDoubleUnion {
    explicit constexpr LongDoubleUnion(int64_t bits) : longValue(bits), doubleValue(std::bit_cast<double>(bits)) {}
    explicit constexpr LongDoubleUnion(double value) : longValue(std::bit_cast<int64_t>(value)), doubleValue(value) {}
    int64_t longValue;
    double doubleValue;
};

/// The number with the same bits, signed or not.
template <std::integral Bits>
    requires(sizeof(Bits) == 4)
constexpr float AsFloat(Bits x) {
    return IntFloatUnion(std::bit_cast<int>(x)).floatValue;
}
template <std::integral Bits>
    requires(sizeof(Bits) == 8)
constexpr double AsDouble(Bits x) {
    return LongDoubleUnion(std::bit_cast<int64_t>(x)).doubleValue;
}

/// Keeps what `filter` accepts. The last element fills each gap, so the order changes.
template <class T, class Filter>
void BatchListFilter(std::vector<T>& list, Filter filter) {
    for (size_t index = 0; index < list.size();) {
        if (filter(list[index])) {
            ++index;
        } else {
            std::swap(list[index], list.back());
            list.pop_back();
        }
    }
}

}  // namespace MathHelper
}  // namespace Helpers
}  // namespace Utils

using MathHelper::RoundingMode;

/// Comparisons without a tolerance of their own.
inline namespace Core {
inline namespace ExtensionMethods {
namespace MathExtensions {

using Math::Approximately;
template <class T>
constexpr bool InRange(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return MathHelper::IsInRange(value, min, max);
}

}  // namespace MathExtensions
}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
