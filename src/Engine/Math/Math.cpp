/*
 * Eases, wraps, rounds and saturates single numbers, with no state of its own. The angle functions
 * build on DeltaAngle, and that on Repeat. Conversions to an integer round as a double where
 * needed, then pass through TruncateTo for the range and NaN. The 64-bit saturating functions
 * compute first and ask Limit for an end only on overflow.
 */
#include "Engine/Math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Math {

namespace {

int64_t Limit(bool negative) {
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The equality test lets equal infinities match, as their difference is NaN. The denormal
    // floor keeps the tolerance from vanishing near zero.
    return a == b || std::abs(b - a) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

float InverseLerp(float from, float to, float value) {
    // Also works for descending ends: from 10 to 0, 2.5 gives -7.5 / -10 = 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target itself prevents stepping past it and jittering around it.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = current - target;
    // Exact solution of the spring over the step, not an Euler step, so a long `deltaTime` stays
    // stable.
    const float drift = (velocity + stiffness * offset) * deltaTime;
    const float newOffset = (offset + drift) * decay;
    // A change of sign means the target was crossed: stop there, and drop the speed that would
    // carry on past it.
    if (offset * newOffset < 0) {
        velocity = 0;
        return target;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return target + newOffset;
}

float Repeat(float value, float length) {
    // The floor makes negatives wrap upwards: -30 in 360 gives -30 + 360 = 330. The clamp catches
    // rounding just outside the ends.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

float PingPong(float value, float length) {
    // For 5 in length 3: Repeat gives 5 of 6, and 3 - |5 - 3| = 1.
    return length - std::abs(Repeat(value, length * 2) - length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10, -340 wraps to 20; the other way, 340 becomes -20.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float t) {
    // The result is not wrapped: 350 to 10 ends at 370.
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    return std::abs(delta) <= maxDelta ? target : current + Sign(delta) * maxDelta;
}

float Round(float value) {
    return std::nearbyint(value);
}
double Round(double value) {
    return std::nearbyint(value);
}

double Round(double value, int decimals) {
    const double scale = std::pow(10.0, Clamp(decimals, 0, 15));
    // From 1e16 on a double has no fraction left to round, so it returns unchanged, as does NaN.
    return std::abs(value) < 1e16 ? Round(value * scale) / scale : value;
}

int RoundToInt(double value) {
    return TruncateTo<int>(Round(value));
}
int FloorToInt(double value) {
    return TruncateTo<int>(std::floor(value));
}
int CeilToInt(double value) {
    return TruncateTo<int>(std::ceil(value));
}
int TruncateToInt(double value) {
    return TruncateTo<int>(value);
}
int64_t RoundToInt64(double value) {
    return TruncateTo<int64_t>(Round(value));
}
int64_t FloorToInt64(double value) {
    return TruncateTo<int64_t>(std::floor(value));
}
int64_t CeilToInt64(double value) {
    return TruncateTo<int64_t>(std::ceil(value));
}
int64_t TruncateToInt64(double value) {
    return TruncateTo<int64_t>(value);
}

int SaturateToInt(int64_t value) {
    return static_cast<int>(Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatingAdd(int a, int b) {
    return SaturateToInt(int64_t{a} + b);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    // Addition overflows only when both signs agree, so the sign of `a` tells which end was
    // passed.
    return __builtin_add_overflow(a, b, &sum) ? Limit(a < 0) : sum;
}

int64_t SaturatingSubtract(int64_t a, int64_t b) {
    int64_t difference = 0;
    // Here overflow needs differing signs, and the result again leans the way of `a`.
    return __builtin_sub_overflow(a, b, &difference) ? Limit(a < 0) : difference;
}

int64_t SaturatingMultiply(int64_t a, int64_t b) {
    int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? Limit((a < 0) != (b < 0)) : product;
}

}  // namespace Engine::Math
