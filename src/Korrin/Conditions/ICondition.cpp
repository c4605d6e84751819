/*
 * Turns the sign of a comparison into a yes or no, gives each rule its operator text, and
 * evaluates conditions singly or in lists. Both list functions hand TryEvaluate to Matches, which
 * stops at the first deciding element.
 */
#include "Korrin/Conditions/ICondition.h"

#include <array>

namespace Korrin {

bool ComparisonActivationRuleExtension::Holds(ComparisonActivationRule rule, int comparison) {
    switch (rule) {
        case ComparisonActivationRule::GreaterOrEqualsTo: return comparison >= 0;
        case ComparisonActivationRule::GreaterThan: return comparison > 0;
        case ComparisonActivationRule::EqualsTo: return comparison == 0;
        case ComparisonActivationRule::LessOrEqualsTo: return comparison <= 0;
        case ComparisonActivationRule::LessThan: return comparison < 0;
        case ComparisonActivationRule::NotEqualsTo: return comparison != 0;
    }
    // Reached when the number in `rule` is none of the six enumerators.
    throw std::out_of_range("Unknown ComparisonActivationRule");
}

std::string_view ComparisonActivationRuleExtension::ToOperatorString(ComparisonActivationRule rule) {
    // Indexed by the enumerator's number, so the order must follow the enum: LessOrEqualsTo is 3
    // and gives "<=".
    constexpr std::array<std::string_view, 6> OPERATORS = {">=", ">", "==", "<=", "<", "!="};
    return OPERATORS.at(static_cast<size_t>(rule));
}

bool ConditionExtensions::TryEvaluate(const Ref<ICondition>& condition) {
    return !condition || condition->Evaluate();
}

bool ConditionExtensions::TryEvaluateAll(std::span<const Ref<ICondition>> conditions) {
    return Matches(ListConditionMatchType::All, conditions, TryEvaluate);
}

// Matches skips a missing condition before TryEvaluate sees it, so a list holding one null gives
// false here.
bool ConditionExtensions::TryEvaluateAny(std::span<const Ref<ICondition>> conditions) {
    return Matches(ListConditionMatchType::Any, conditions, TryEvaluate);
}

}  // namespace Korrin
