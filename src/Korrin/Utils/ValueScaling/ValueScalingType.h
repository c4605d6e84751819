#pragma once

#include <string_view>

namespace Korrin::inline Utils::inline ValueScaling {

/// How a number acts on a base value. Saves hold these numbers.
enum class ValueScalingType {
    Flat = 0,
    AdditiveFraction = 3,
    AdditivePercentage = 1,
    Multiplier = 2,
};

/// What each kind does, in the words that authors read beside it.
constexpr std::string_view ValueScalingTypeHelp(ValueScalingType type) {
    switch (type) {
        case ValueScalingType::Flat: return "Adds a fixed value to the Base";
        case ValueScalingType::AdditiveFraction:
            return "Increases the total of (Base + Flat) by a fraction (e.g., 0.1 for a 10% increase)";
        case ValueScalingType::AdditivePercentage:
            return "Increases the total of (Base + Flat) by a percentage (Same as Additive Fraction x 100)";
        case ValueScalingType::Multiplier: return "Multiplies the final value";
    }
    return {};
}

}  // namespace Korrin::inline Utils::inline ValueScaling
