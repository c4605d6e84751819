#pragma once

#include <span>
#include <type_traits>

#include "Korrin/Prelude.h"

namespace Korrin {

/// The smallest yes-or-no test. It has no memory and no listeners: it reads its inputs each time it is asked.
class ICondition : public virtual Object {
public:
    virtual bool Evaluate() const = 0;
};

enum class BoolActivationRule { IsTrue, IsFalse };

/// The measured value stands on the left, the activation value on the right.
enum class ComparisonActivationRule { GreaterOrEqualsTo, GreaterThan, EqualsTo, LessOrEqualsTo, LessThan, NotEqualsTo };

enum class ListConditionMatchType { All, Any };

namespace ComparisonActivationRuleExtension {

/// `comparison` is below, at or above 0 as the measured value is below, at or above the activation value.
bool Holds(ComparisonActivationRule rule, int comparison);
std::string_view ToOperatorString(ComparisonActivationRule rule);

template <class T>
int DefaultCompare(const T& a, const T& b) {
    return a == b ? 0 : b < a ? 1 : -1;
}

/// By the comparer, `int(const T&, const T&)` as DefaultCompare, or without one by T's own order.
template <class T, class Comparer = int (*)(const T&, const T&)>
bool CompareValues(ComparisonActivationRule rule, const T& value, const T& activationValue,
                   Comparer comparer = nullptr) {
    if constexpr (std::is_pointer_v<Comparer>) {
        if (!comparer) return Holds(rule, DefaultCompare(value, activationValue));
    }
    return Holds(rule, comparer(value, activationValue));
}

}  // namespace ComparisonActivationRuleExtension

/// How optional, authored conditions are asked.
namespace ConditionExtensions {

/// A missing condition holds.
bool TryEvaluate(const Ref<ICondition>& condition);
/// Missing elements are passed over, so an empty list is true for all and false for any.
bool TryEvaluateAll(std::span<const Ref<ICondition>> conditions);
bool TryEvaluateAny(std::span<const Ref<ICondition>> conditions);

/// The rule that compound conditions and compound requirements share.
template <class Elements, class Test>
bool Matches(ListConditionMatchType type, const Elements& elements, Test test) {
    if (type != ListConditionMatchType::All && type != ListConditionMatchType::Any) return true;
    const bool deciding = type == ListConditionMatchType::Any;
    for (const auto& element : elements) {
        using Element = std::remove_cvref_t<decltype(element)>;
        if constexpr (AnyHandle<Element>) {
            if (!element) continue;
        } else if constexpr (std::is_same_v<Element, std::string>) {
            // An entry left empty in content names nothing.
            if (element.empty()) continue;
        }
        if (test(element) == deciding) return deciding;
    }
    return !deciding;
}

}  // namespace ConditionExtensions

}  // namespace Korrin
