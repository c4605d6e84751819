#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Conditions/ICondition.h"

// The families of conditions. A concrete one only supplies the value.

namespace Korrin {

/// Holds when its value is true, or with IsFalse when it is not.
class ABoolCondition : public virtual ICondition {
    REFLECTED(ABoolCondition);

public:
    bool Evaluate() const override { return GetValue() != (_ActivationRule == BoolActivationRule::IsFalse); }
    virtual bool GetValue() const = 0;

protected:
    BoolActivationRule _ActivationRule = BoolActivationRule::IsTrue;
};

/// Asks all, or any, of a list of things.
template <class T>
class ACompoundCondition : public ABoolCondition {
    REFLECTED_TEMPLATE(ACompoundCondition, ABoolCondition) { FIELD(_MatchType).Json("Op").Alias("operator"); }

public:
    ListConditionMatchType MatchType() const { return _MatchType; }
    virtual std::span<const T> EvaluationCollection() const = 0;
    virtual bool EvaluationMethod(const T& element) const = 0;

    bool GetValue() const override {
        return ConditionExtensions::Matches(_MatchType, EvaluationCollection(),
                                            [this](const T& e) { return EvaluationMethod(e); });
    }

private:
    ListConditionMatchType _MatchType = ListConditionMatchType::All;
};

/// Compares a measured value with an activation value. It does not hold, whatever the rule, when there is no value.
template <class T>
class AComparingCondition : public virtual ICondition {
    REFLECTED_TEMPLATE(AComparingCondition, Object) {
        FIELD(_ActivationRule).Json("activationRule").Alias("_ActivationRule");
    }

public:
    bool Evaluate() const override {
        const std::optional<T> value = TryGetValue();
        return value &&
               ComparisonActivationRuleExtension::Holds(_ActivationRule, CustomComparer(*value, ActivationValue()));
    }
    virtual T ActivationValue() const = 0;
    /// Below, at or above 0 as `a` is below, at or above `b`; T's own order unless a condition has another.
    virtual int CustomComparer(const T& a, const T& b) const {
        return ComparisonActivationRuleExtension::DefaultCompare(a, b);
    }
    /// Nothing when there is no value to compare.
    virtual std::optional<T> TryGetValue() const = 0;

protected:
    ComparisonActivationRule _ActivationRule = ComparisonActivationRule::GreaterOrEqualsTo;
};

/// The same with an authored activation value.
template <class T>
class AConstComparingCondition : public AComparingCondition<T> {
    REFLECTED_TEMPLATE(AConstComparingCondition, AComparingCondition<T>) {
        FIELD(_ActivationVal).Json("activationVal");
    }

public:
    T ActivationValue() const override { return _ActivationVal; }

protected:
    T _ActivationVal{};
};

// The bases of the conditions on a number.
class AIntCondition : public AConstComparingCondition<int> {
    REFLECTED(AIntCondition);
};
class ALongCondition : public AConstComparingCondition<int64_t> {
    REFLECTED(ALongCondition);
};
class AFloatCondition : public AConstComparingCondition<float> {
    REFLECTED(AFloatCondition);
};

/// Holds when its text is exactly the authored one.
class AStringCondition : public virtual ICondition {
    REFLECTED(AStringCondition);

public:
    bool Evaluate() const override { return GetValue() == ActivationVal; }
    /// The same: the context is not read.
    bool Evaluate(const Object* context) const { return Evaluate(); }

    virtual std::string GetValue() const = 0;

    std::string ActivationVal;
};

}  // namespace Korrin
