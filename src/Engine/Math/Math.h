#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>
#include <type_traits>

/// Scalar helpers. Angles are in degrees.
namespace Engine::Math {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float DEG_TO_RAD = PI / 180;
inline constexpr float RAD_TO_DEG = 180 / PI;

/// Unlike std::clamp this is defined for crossed limits: the minimum is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
/// 1 for zero and above, otherwise -1.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}
/// Equal to within a millionth of the larger magnitude.
bool Approximately(float a, float b);

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// Where `value` lies between the ends, 0..1; 0 when the ends are equal.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxDelta);
/// A critically damped spring that never overshoots. The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// Wraps into 0..length, negative values too.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// To the nearest whole number, halves to even.
float Round(float value);
double Round(double value);
/// To `decimals` places, halves to even.
double Round(double value, int decimals);

// The only ways from a float to an integer: out of range saturates and NaN gives 0, where a cast is undefined.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int TruncateToInt(double value);
int64_t RoundToInt64(double value);
int64_t FloorToInt64(double value);
int64_t CeilToInt64(double value);
int64_t TruncateToInt64(double value);
int SaturateToInt(int64_t value);
/// Towards zero into any integer type, for code generic over it; the helpers above are this for int and int64_t.
template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
constexpr Integer TruncateTo(double value) {
    using Limits = std::numeric_limits<Integer>;
    // Every double strictly between these truncates into the type, and NaN lies between none, so the common path
    // costs one test. For 64 bits the ends round to -2^63, 2^63 and 2^64, which keeps the test right.
    constexpr double BELOW = static_cast<double>(Limits::min()) - 1;
    constexpr double ABOVE = static_cast<double>(Limits::max()) + 1;
    if (value > BELOW && value < ABOVE) [[likely]]
        return static_cast<Integer>(value);
    if (value != value) return 0;
    return value < 0 ? Limits::min() : Limits::max();
}
/// Towards zero, for a value that the caller has already brought inside the type's range (a grid's cell, a clamped
/// index): the hot paths' form of TruncateTo, with no test of the ends. A value outside the range is the caller's
/// fault and undefined, as the cast's is; the sanitizer build stops at it.
template <std::integral Integer, std::floating_point Float>
    requires(!std::same_as<Integer, bool>)
constexpr Integer TruncateInRange(Float value) {
    return static_cast<Integer>(value);
}
/// Into any number type, for code generic over integers and floats: an integer as TruncateTo, a float as it stands.
template <class Number>
    requires std::is_arithmetic_v<Number>
constexpr Number ConvertTo(double value) {
    if constexpr (std::is_floating_point_v<Number>) {
        return static_cast<Number>(value);
    } else {
        return TruncateTo<Number>(value);
    }
}

/// Two's-complement arithmetic, for hashes and the like.
template <std::integral T>
constexpr T WrappingAdd(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T WrappingSubtract(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T WrappingMultiply(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

/// Arithmetic that stops at the ends of the type, for amounts and times.
int SaturatingAdd(int a, int b);
int64_t SaturatingAdd(int64_t a, int64_t b);
int64_t SaturatingSubtract(int64_t a, int64_t b);
int64_t SaturatingMultiply(int64_t a, int64_t b);

}  // namespace Engine::Math
