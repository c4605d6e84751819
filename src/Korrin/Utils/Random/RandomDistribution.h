#pragma once

#include <array>
#include <span>

#include "Korrin/Prelude.h"

namespace Korrin {

inline namespace Utils {
inline namespace Helpers {
/// The shape of an authored random amount. Left leans towards the minimum, right towards the maximum.
enum class RandomDistribution {
    Uniform,
    Normal60,
    Normal80,
    Normal90,  ///< Cut off at the 95 % level, despite its name.
    Normal99,
    LinearLeft50,
    LinearLeft100,
    LinearRight50,
    LinearRight100,
    ExpoLeft2,
    ExpoLeft5,
    ExpoRight2,
    ExpoRight5,
};
}  // namespace Helpers
}  // namespace Utils

namespace RandomDistributionExtensions {
/// Draws between `min` and `max` with that shape.
float Evaluate(RandomDistribution randomDistribution, float min, float max);
}  // namespace RandomDistributionExtensions
using RandomDistributionExtensions::Evaluate;

/// Shaped draws, straight from the game's shared generator. Those without a range run from 0 to 1.
namespace RandomFromDistribution {

/// How much of the bell lies inside the range.
enum class ConfidenceLevel_e { _60, _80, _90, _95, _98, _99, _998, _999 };
/// The standard normal quantile of each two-sided confidence level, by ConfidenceLevel_e.
inline constexpr std::array confidence_to_z_score{0.84162122f, 1.2815516f,  1.64485359f, 1.95996404f,
                                                  2.32634783f, 2.57582927f, 3.09023237f, 3.29052663f};
/// The end that the values lean towards.
enum class Direction_e { Right, Left };

/// Draws again, rather than clamping, until the value is inside the range.
float RandomRangeNormalDistribution(float min, float max, ConfidenceLevel_e level);
float RandomNormalDistribution(float mean, float std_dev);
float RandomFromStandardNormalDistribution();

float RandomRangeLinear(float min, float max, float slope);
float RandomLinear(float slope);
float RandomFromLinearWithPositiveSlope(float slope);

float RandomRangeExponential(float min, float max, float exponent, Direction_e direction);
float RandomFromExponentialDistribution(float exponent, Direction_e direction);
float ExponentialRightCDF(float x, float exponent);
float EponentialRightInverseCDF(float x, float exponent);
float ExponentialRightInverse(float y, float exponent);

/// A secant-squared density, `skew` times as high at one end as at the other.
float RandomRangeSlope(float min, float max, float skew, Direction_e direction);
float RandomFromSlopedDistribution(float skew, Direction_e direction);
float Inverse_Sec_Sqrd(float y);
float Sec_Sqrd_CumulativeDistributionFunction(float x);
float Sec_Sqrd_InverseCumulativeDistributionFunction(float x);

/// An index. Throws for an empty list.
int RandomChoiceFollowingDistribution(std::span<const float> probabilities);

}  // namespace RandomFromDistribution

}  // namespace Korrin
