/*
 * Rounds, wraps and limits numbers, intersects a line with a plane and eases rotations. The public
 * rounding overloads all lead to one switch over the mode, and the whole-number forms add their
 * own handling of values outside the int range. The wrapping helpers also serve the rounding to
 * multiples.
 */
#include "Korrin/Utils/Helpers/MathHelper.h"

#include <numeric>
#include <stdexcept>

#include "Engine/Time/Time.h"

namespace Korrin::inline Utils::inline Helpers::MathHelper {

namespace {

template <class Real>
Real RoundWhole(Real value, RoundingMode roundingMode) {
    switch (roundingMode) {
        case RoundingMode::Floor: return std::floor(value);
        case RoundingMode::Nearest: return Math::Round(value);
        case RoundingMode::Ceil: return std::ceil(value);
        case RoundingMode::None: return value;
    }
    throw std::out_of_range(fmt::format("roundingMode: {}", static_cast<int>(roundingMode)));
}

template <class Real>
Real RoundDecimals(Real value, int digits, RoundingMode roundingMode) {
    // Negative digits make the scale a fraction: with -2, 1234 becomes 12.34, is rounded to 12 and
    // scaled back to about 1200.
    const Real scale = std::pow(Real{10}, static_cast<Real>(digits));
    return RoundWhole(value * scale, roundingMode) / scale;
}

}  // namespace

float Round(float value, RoundingMode roundingMode) {
    return RoundWhole(value, roundingMode);
}
double Round(double value, RoundingMode roundingMode) {
    return RoundWhole(value, roundingMode);
}
float Round(float value, int digits, RoundingMode roundingMode) {
    return RoundDecimals(value, digits, roundingMode);
}
double Round(double value, int digits, RoundingMode roundingMode) {
    return RoundDecimals(value, digits, roundingMode);
}

int RoundToInt(float value, RoundingMode roundingMode) {
    return Math::TruncateToInt(Round(value, roundingMode));
}

int RoundToInt(double value, RoundingMode roundingMode) {
    // The second rounding matters only for `None`, which leaves a fraction; the other modes have
    // already given a whole number.
    const double whole = Math::Round(Round(value, roundingMode));
    const int result = Math::TruncateToInt(whole);
    // A value that was out of range differs from its int, and NaN differs from everything, so both
    // end here.
    if (result != whole) throw std::overflow_error(fmt::format("{} does not fit an int", value));
    return result;
}

int MultiplyAndRound(int value, float byValue, RoundingMode roundingMode) {
    return RoundToInt(static_cast<float>(value) * byValue, roundingMode);
}

int RoundToNearest(int value, int nearest) {
    if (nearest < 1 || nearest % 10 != 0) throw std::out_of_range("nearest: Must round to a positive multiple of 10");
    // Adding half and then going down to a multiple sends halves up on both sides of zero: with
    // 10, 15 gives 20 and -15 gives -10. The sum is 64-bit so that it cannot overflow near the int
    // limits.
    const int64_t raised = int64_t{value} + nearest / 2;
    return Math::SaturateToInt(raised - PositiveModulo(raised, int64_t{nearest}));
}

double RoundToXLeadingDigits(double value, int leadingDigits, RoundingMode decimalDigitsRoundingMode) {
    if (std::abs(value) < 10 || !std::isfinite(value)) return Round(value, decimalDigitsRoundingMode);
    // 123456 to two digits drops 4, so 12.3456 is rounded to 12 and grows back to 120000. With
    // nothing to drop, the value is just rounded to a whole number, halves away from zero.
    const int dropped = CountDigits(value) - leadingDigits;
    for (int digit = 0; digit < dropped; ++digit) value /= 10;
    value = std::round(value);
    for (int digit = 0; digit < dropped; ++digit) value *= 10;
    return value;
}

int CountDigits(double number) {
    // 999 has a logarithm just below 3 and gives 3, while 1000 gives 4.
    return Math::FloorToInt(std::log10(std::abs(number)) + 1);
}

float Average(std::span<const float> values) {
    return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

int PositiveModulo(int x, int m) {
    return static_cast<int>(PositiveModulo(int64_t{x}, int64_t{m}));
}

int64_t PositiveModulo(int64_t x, int64_t m) {
    if (m == 0) return x;
    // The lowest int64 divided by -1 overflows, even for the remainder, so that divisor is
    // answered without dividing.
    const int64_t remainder = m == -1 ? 0 : x % m;
    return remainder < 0 ? Math::WrappingAdd(remainder, m) : remainder;
}

float PositiveModulo(float x, float m) {
    const float remainder = std::fmod(x, m);
    // The result takes the sign of `m`: -1 by 360 gives 359, and 1 by -360 gives -359.
    return (m > 0 && remainder < 0) || (m < 0 && remainder > 0) ? remainder + m : remainder;
}

float LimitAngle(float value, float min, float max) {
    if (min == max) return min;
    if (min < max) return Limit(value, min, max);
    // The range runs through 0: a value in the gap goes to the nearer end.
    if (value > min || value < max) return value;
    // For 300 to 60 the gap has its middle at 180, so 200 goes to 300 and 100 goes to 60.
    return value > (min + max) / 2 ? min : max;
}

bool IsOutsideAngle(float value, float min, float max) {
    if (min == max) return true;
    return min < max ? IsOutsideLimit(value, min, max) : IsInRange(value, max, min);
}

std::optional<Vector3> LinePlaneIntersection(Vector3 linePoint, Vector3 lineVec, Vector3 planeNormal,
                                             Vector3 planePoint) {
    const float approach = Dot(lineVec, planeNormal);
    if (approach == 0) return std::nullopt;
    // The factor may be negative, so the point can lie behind `linePoint`: this is a whole line,
    // not a ray.
    return linePoint + lineVec * (Dot(planePoint - linePoint, planeNormal) / approach);
}

Quaternion SmoothDampQuaternion(Quaternion current, Quaternion target, float& currentVelocity, float smoothTime,
                                float maxSpeed, std::optional<float> deltaTime) {
    const float step = deltaTime.value_or(Time::DeltaTime());
    if (step == 0) return current;
    // This also keeps a zero time from being multiplied by the default infinite speed, which would
    // give NaN. Neither early return touches `currentVelocity`.
    if (smoothTime == 0) return target;

    // A quaternion and its negative are the same rotation, so the sign is dropped. Close to 1 the
    // angle counts as 0, since rounding can push the product above 1, where acos gives NaN.
    const float alignment = std::abs(glm::dot(current, target));
    const float angle = alignment > 0.999999f ? 0 : 2 * std::acos(alignment) * Math::RAD_TO_DEG;
    // A spring pulled no further than this cannot move faster than the limit.
    const float reach = std::min(angle, maxSpeed * smoothTime);
    const float turned = Math::SmoothDamp(0, reach, currentVelocity, smoothTime, step);
    // A zero angle must not become a divisor, and the cap at 1 stops the turn from passing the
    // target.
    return angle == 0 ? target : SlerpUnclamped(current, target, std::min(turned / angle, 1.0f));
}

}  // namespace Korrin::inline Utils::inline Helpers::MathHelper
