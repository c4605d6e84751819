#pragma once

namespace Korrin {

/// How a number acts on a base value. Saves hold these numbers.
enum class ValueScalingType {
    Flat = 0,                ///< Adds a fixed value to the base.
    AdditiveFraction = 3,    ///< Increases the total of base and flat by a fraction: 0.1 for 10 %.
    AdditivePercentage = 1,  ///< The same as a percentage.
    Multiplier = 2,          ///< Multiplies the final value.
};

}  // namespace Korrin
