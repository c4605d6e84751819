#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Conditions/IRequirement.h"

// The families of requirements. A concrete one supplies the value and the listening.

namespace Korrin {

class ARequirement : public virtual IRequirement {
public:
    bool Evaluate() const override { return EvaluateState().Met; }
    /// For when an input has changed.
    void DispatchStateChanged() { StateChangedSignal().Dispatch(); }
};

/// Met when its value is true, or with IsFalse when it is not.
class ABoolRequirement : public ARequirement {
    REFLECTED(ABoolRequirement);

public:
    RequirementState EvaluateState() const override {
        return RequirementState::Of(GetValue() != (_ActivationRule == BoolActivationRule::IsFalse));
    }

protected:
    virtual bool GetValue() const = 0;

    BoolActivationRule _ActivationRule = BoolActivationRule::IsTrue;
};

/// All, or any, of a list of requirements; a change of one is a change of the whole.
class ACompoundRequirement : public ABoolRequirement {
    REFLECTED(ACompoundRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

protected:
    virtual std::span<const Ref<IRequirement>> EvaluationCollection() const = 0;
    virtual bool EvaluationMethod(const IRequirement& element) const = 0;
    bool GetValue() const override;

private:
    ListConditionMatchType _MatchType = ListConditionMatchType::All;
};

/// Compares a measured value with an activation value. It is not met, whatever the rule, when there is no value.
template <class T>
class AComparingRequirement : public ARequirement {
    REFLECTED_TEMPLATE(AComparingRequirement, Object) { FIELD(_ActivationRule).Json("_ActivationRule"); }

public:
    RequirementState EvaluateState() const override {
        const std::optional<T> value = TryGetValue();
        if (!value) return {};
        const bool met =
            ComparisonActivationRuleExtension::Holds(_ActivationRule, CustomComparer(*value, ActivationValue()));
        return {met, GetRequirementProgress(met)};
    }
    virtual T ActivationValue() const = 0;

protected:
    virtual std::optional<T> TryGetValue() const = 0;
    virtual int CustomComparer(const T& a, const T& b) const {
        return ComparisonActivationRuleExtension::DefaultCompare(a, b);
    }
    virtual float GetRequirementProgress(bool met) const { return met ? 1 : 0; }

    ComparisonActivationRule _ActivationRule = ComparisonActivationRule::GreaterOrEqualsTo;
};

/// The same with an authored activation value.
template <class T>
class AConstComparingRequirement : public AComparingRequirement<T> {
    REFLECTED_TEMPLATE(AConstComparingRequirement, AComparingRequirement<T>) {
        FIELD(_ActivationVal).Json("_ActivationVal");
    }

public:
    T ActivationValue() const override { return _ActivationVal; }

protected:
    T _ActivationVal{};
};

/// The base of the requirements on a whole number: a level, a stage, a count of days.
class AIntRequirement : public AConstComparingRequirement<int> {
    REFLECTED(AIntRequirement);
};

}  // namespace Korrin
