/*
 * Answers a module switcher's question by reading one number from the enemy or the switcher and
 * comparing it with an authored value. The shared Evaluate calls GetCurrentValue, then passes the
 * ordering to Holds.
 */
#include "Entities/Level/Units/Modules/ModuleSwitcherConditions.h"

#include "Engine/Math/Math.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/Modules/ModuleSwitcherBehaviourModule.h"

namespace Entities {

REFLECT(AModuleSwitcherCondition, Object) {}
REFLECT(HealthFractionSwitcherCondition, ASingleValueModuleSwitcherCondition) {}
REFLECT(DistanceSwitcherCondition, ASingleValueModuleSwitcherCondition) {}

REFLECT(CycleSwitcherCondition, ASingleValueModuleSwitcherCondition) {
    FIELD(_Period);
}

// An unordered result, which a NaN gives, fails all five comparisons, so the condition is then
// false.
bool AModuleSwitcherCondition::Holds(ComparisonType comparison, std::partial_ordering order) {
    switch (comparison) {
        case ComparisonType::LessThan: return order < 0;
        case ComparisonType::LessThanOrEqual: return order <= 0;
        case ComparisonType::Equal: return order == 0;
        case ComparisonType::GreaterThan: return order > 0;
        case ComparisonType::GreaterThanOrEqual: return order >= 0;
    }
    throw std::out_of_range(fmt::format("{} is no ComparisonType", static_cast<int>(comparison)));
}

float HealthFractionSwitcherCondition::GetCurrentValue(EnemyController& controller, const Switcher&) const {
    return controller.CurrentHealth() / controller.MaxHealth();
}

float DistanceSwitcherCondition::GetCurrentValue(EnemyController&, const Switcher& switcher) const {
    return switcher.RelativeDistanceToPlayer();
}

float CycleSwitcherCondition::GetCurrentValue(EnemyController&, const Switcher& switcher) const {
    // With a period of 2, an active time of 5 gives 1. The time grows only in the switcher's own
    // steps, so the cycle pauses while the switcher is disabled.
    return Math::Repeat(switcher.ActiveTime(), _Period);
}

}  // namespace Entities
