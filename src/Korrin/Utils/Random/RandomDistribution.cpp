/*
 * Draws random floats whose density follows a chosen shape, and picks indices by probability.
 * Evaluate maps each authored shape to one of the range functions. The linear, exponential and
 * sloped ones draw from 0 to 1, mirror the result if it is to lean left, and stretch it over the
 * range; the normal one works in the range itself and redraws what falls outside.
 */
#include "Korrin/Utils/Random/RandomDistribution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "Engine/Math/Random.h"

namespace Korrin {

float RandomDistributionExtensions::Evaluate(RandomDistribution randomDistribution, float min, float max) {
    using namespace RandomFromDistribution;
    using enum RandomDistribution;
    switch (randomDistribution) {
        case Uniform: return Engine::Random::Range(min, max);
        case Normal60: return RandomRangeNormalDistribution(min, max, ConfidenceLevel_e::_60);
        case Normal80: return RandomRangeNormalDistribution(min, max, ConfidenceLevel_e::_80);
        case Normal90: return RandomRangeNormalDistribution(min, max, ConfidenceLevel_e::_95);
        case Normal99: return RandomRangeNormalDistribution(min, max, ConfidenceLevel_e::_99);
        case LinearLeft50: return RandomRangeLinear(min, max, -0.5f);
        case LinearLeft100: return RandomRangeLinear(min, max, -1);
        case LinearRight50: return RandomRangeLinear(min, max, 0.5f);
        case LinearRight100: return RandomRangeLinear(min, max, 1);
        case ExpoLeft2: return RandomRangeExponential(min, max, 2, Direction_e::Left);
        case ExpoLeft5: return RandomRangeExponential(min, max, 5, Direction_e::Left);
        case ExpoRight2: return RandomRangeExponential(min, max, 2, Direction_e::Right);
        case ExpoRight5: return RandomRangeExponential(min, max, 5, Direction_e::Right);
    }
    throw std::out_of_range(fmt::format("randomDistribution: {}", static_cast<int>(randomDistribution)));
}

namespace RandomFromDistribution {

namespace {

// The shapes are worked out with their weight towards 1, and Left mirrors the draw: 0.8 becomes
// 0.2.
float Lean(float unit, Direction_e direction) {
    return direction == Direction_e::Left ? 1 - unit : unit;
}

}  // namespace

float RandomRangeNormalDistribution(float min, float max, ConfidenceLevel_e level) {
    const auto [low, high] = std::minmax(min, max);
    // Half the range is set to the level's quantile: 0 to 10 at _80 gives 5 / 1.28, about 3.9, so
    // some 80 % of the draws are kept at the first try. Equal bounds give a deviation of 0 and
    // return the bound.
    const float deviation = (high - low) * 0.5f / confidence_to_z_score.at(static_cast<size_t>(level));
    while (true) {
        const float value = RandomNormalDistribution((low + high) * 0.5f, deviation);
        const bool outside = value < low || value > high;
        if (!outside) return value;
    }
}

float RandomNormalDistribution(float mean, float std_dev) {
    return RandomFromStandardNormalDistribution() * std_dev + mean;
}

float RandomFromStandardNormalDistribution() {
    // The polar method: a point inside the unit circle gives two normal values, and a coin picks one.
    while (true) {
        const float p = Engine::Random::Range(-1.0f, 1.0f);
        const float q = Engine::Random::Range(-1.0f, 1.0f);
        const float s = p * p + q * q;
        // A sum of 0 would divide by zero, and one above 1 would put a negative number under the
        // root. About 79 % of the points pass.
        if (s > 0 && s < 1) return std::sqrt(-2 * std::log(s) / s) * (Engine::Random::Range(0, 2) == 0 ? p : q);
    }
}

float RandomRangeLinear(float min, float max, float slope) {
    return (max - min) * RandomLinear(slope) + min;
}

float RandomLinear(float slope) {
    return Lean(RandomFromLinearWithPositiveSlope(std::abs(slope)), slope < 0 ? Direction_e::Left : Direction_e::Right);
}

float RandomFromLinearWithPositiveSlope(float slope) {
    if (slope == 0) return Engine::Random::Value();
    // A point is kept when it lies under the line intercept + slope * x. For a slope of 0.5 the
    // line rises from 0.25 to 0.75, so values near 1 come three times as often as those near 0.
    const float intercept = slope < 1 ? (1 - slope) * 0.5f : 0;
    while (true) {
        const float x = Engine::Random::Value();
        const bool aboveLine = Engine::Random::Value() - intercept > x * slope;
        if (!aboveLine) return x;
    }
}

float RandomRangeExponential(float min, float max, float exponent, Direction_e direction) {
    return (max - min) * RandomFromExponentialDistribution(exponent, direction) + min;
}

float RandomFromExponentialDistribution(float exponent, Direction_e direction) {
    // An area under the curve x^exponent is drawn and turned back into the x that bounds it. With
    // an exponent of 2 the whole area is 1/3, and a draw of 1/24 gives the cube root of 3/24,
    // which is 0.5.
    return Lean(EponentialRightInverseCDF(Engine::Random::Range(0.0f, ExponentialRightCDF(1, exponent)), exponent),
                direction);
}

float ExponentialRightCDF(float x, float exponent) {
    return std::pow(x, exponent + 1) / (exponent + 1);
}
float EponentialRightInverseCDF(float x, float exponent) {
    return std::pow((exponent + 1) * x, 1 / (exponent + 1));
}
float ExponentialRightInverse(float y, float exponent) {
    return std::pow(y, 1 / exponent);
}

float RandomRangeSlope(float min, float max, float skew, Direction_e direction) {
    return (max - min) * RandomFromSlopedDistribution(skew, direction) + min;
}

float RandomFromSlopedDistribution(float skew, Direction_e direction) {
    // This is the angle at which the squared secant equals the skew; its integral is the tangent.
    // A skew of 4 reaches pi/3 with an area of 1.73, and a drawn area of 1 gives pi/4, scaled to
    // 0.75. The skew must be at least 1, as acos takes nothing above 1.
    const float reach = Inverse_Sec_Sqrd(skew);
    if (reach == 0) return Lean(Engine::Random::Value(), direction);  // A skew of 1 is flat.
    const float area = Engine::Random::Range(0.0f, Sec_Sqrd_CumulativeDistributionFunction(reach));
    return Lean(Sec_Sqrd_InverseCumulativeDistributionFunction(area) / reach, direction);
}

float Inverse_Sec_Sqrd(float y) {
    return std::acos(1 / std::sqrt(y));
}
float Sec_Sqrd_CumulativeDistributionFunction(float x) {
    return std::tan(x);
}
float Sec_Sqrd_InverseCumulativeDistributionFunction(float x) {
    return std::atan(x);
}

int RandomChoiceFollowingDistribution(std::span<const float> probabilities) {
    if (probabilities.empty()) throw std::invalid_argument("There are no probabilities to choose from");
    std::vector<float> totals(probabilities.size());
    std::partial_sum(probabilities.begin(), probabilities.end(), totals.begin());
    // Picks the first running total that is not below the draw: 1 and 3 have the totals 1 and 4,
    // so 2.5 gives index 1. The probabilities need not add up to 1, but a negative one would break
    // the order that the binary search needs.
    return static_cast<int>(std::ranges::lower_bound(totals, Engine::Random::Range(0.0f, totals.back())) -
                            totals.begin());
}

}  // namespace RandomFromDistribution

}  // namespace Korrin
