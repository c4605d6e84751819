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

    virtual bool GetValue() const = 0;

protected:
    BoolActivationRule _ActivationRule = BoolActivationRule::IsTrue;
};

/// All, or any, of a list of requirements; a change of one is a change of the whole.
template <class T = IRequirement>
class ACompoundRequirement : public ABoolRequirement {
    REFLECTED_TEMPLATE(ACompoundRequirement, ABoolRequirement) { FIELD(_MatchType).Json("Op").Alias("operator"); }

public:
    /// Each element's listeners, in list order, each with this one's forwarding of its signal.
    void RegisterListeners() override {
        for (const Ref<T>& element : EvaluationCollection()) {
            if (element) element->StartListening({this, &ARequirement::DispatchStateChanged});
        }
    }
    /// An element that announces a change as it stops listening is still heard.
    void UnregisterListeners() override {
        for (const Ref<T>& element : EvaluationCollection()) {
            if (!element) continue;
            element->UnregisterListeners();
            element->StateChangedSignal().RemoveListener({this, &ARequirement::DispatchStateChanged});
        }
    }

    ListConditionMatchType MatchType() const { return _MatchType; }
    virtual std::span<const Ref<T>> EvaluationCollection() const = 0;
    virtual bool EvaluationMethod(const T& element) const = 0;
    bool GetValue() const override {
        return ConditionExtensions::Matches(_MatchType, EvaluationCollection(),
                                            [this](const Ref<T>& element) { return EvaluationMethod(*element); });
    }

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
    /// Below, at or above 0 as `a` is below, at or above `b`; T's own order unless a requirement has another.
    virtual int CustomComparer(const T& a, const T& b) const {
        return ComparisonActivationRuleExtension::DefaultCompare(a, b);
    }
    /// Nothing when there is no value to compare.
    virtual std::optional<T> TryGetValue() const = 0;
    virtual float GetRequirementProgress(bool met) const { return met ? 1 : 0; }

protected:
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
