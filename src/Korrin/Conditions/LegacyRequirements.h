/*
 * Measures a source on demand and latches the result: CheckUnlocked asks IsMet, and after one yes
 * the stored flag answers instead. Subclasses supply SourceValue, which the bool and numeric
 * families turn into a verdict and a ratio. Nothing here listens for changes, so a met requirement
 * counts as unlocked after somebody calls CheckUnlocked, not before.
 */
#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Conditions/ICondition.h"

// The older model of requirements: they are polled, and once met they stay met.

namespace Korrin {

// The older model's contracts, which nothing implements.
class ILegacyRequirement : public virtual Object {};
class ILegacyUnlockable : public virtual Object {};
class ILegacySaveEnabledUnlockable : public virtual ILegacyUnlockable {};
class ILegacyNumericValueRequirement : public virtual ILegacyRequirement {};

/// Whether a legacy bool requirement is met by a true source or by a false one.
enum class LegacyBoolActivationRule { IsTrue, IsFalse };

class ALegacyRequirement : public virtual Object {
    REFLECTED(ALegacyRequirement);

public:
    bool Unlocked() const { return _unlocked; }
    // The `||` skips IsMet once the flag is set, so a source that falls back later cannot lock the
    // requirement again.
    bool CheckUnlocked(bool deepCheck = false) { return _unlocked = _unlocked || IsMet(); }
    // Reads without latching. The flag gives 1 even when the source has dropped since, while a met
    // but unchecked requirement still reports its Ratio.
    float GetUnlockedRatio() const { return _unlocked ? 1 : Ratio(); }
    virtual std::string GetActivationDisplayValue() const = 0;
    virtual std::string GetCurrentDisplayValue() const = 0;

protected:
    virtual bool IsMet() const = 0;
    virtual float Ratio() const = 0;

private:
    bool _unlocked = false;
};

class ALegacyBoolRequirement : public ALegacyRequirement {
    REFLECTED(ALegacyBoolRequirement);

public:
    explicit ALegacyBoolRequirement(LegacyBoolActivationRule rule = LegacyBoolActivationRule::IsTrue)
        : _ActivationRule(rule) {}

    std::string GetActivationDisplayValue() const override { return "1"; }
    // Follows the latch and not the source: it stays "0" with a met source until CheckUnlocked has
    // run.
    std::string GetCurrentDisplayValue() const override { return Unlocked() ? "1" : "0"; }

protected:
    virtual bool SourceValue() const = 0;
    /// Another rule than the two is an error.
    bool IsMet() const override;
    // There is no halfway for a bool, so GetUnlockedRatio jumps from 0 to 1 at the unlock.
    float Ratio() const override { return 0; }

private:
    LegacyBoolActivationRule _ActivationRule;
};

/// Compares how far a number has come since its start value. It does not know the rule NotEqualsTo.
template <class T>
class ALegacyNumericRequirement : public ALegacyRequirement {
    REFLECTED_TEMPLATE(ALegacyNumericRequirement, ALegacyRequirement) {
        FIELD(_StartVal).Json("StartVal");
        FIELD(_ActivationRule).Json("ActivationRule");
        FIELD(_ActivationVal).Json("ActivationVal");
    }

public:
    explicit ALegacyNumericRequirement(ComparisonActivationRule rule = {}, T activationValue = {}, T startValue = {})
        : _StartVal(startValue), _ActivationRule(rule), _ActivationVal(activationValue) {}

protected:
    virtual T SourceValue() const = 0;
    // The activation value is measured from the start value, not from zero: with a start of 10 and
    // a source of 25 the progress is 15, which meets GreaterOrEqualsTo 15.
    T Progress() const { return SourceValue() - _StartVal; }
    T ActivationValue() const { return _ActivationVal; }

    bool IsMet() const override {
        if (_ActivationRule == ComparisonActivationRule::NotEqualsTo) throw std::out_of_range("NotEqualsTo");
        // Equality of doubles allows for rounding: 4.9995 meets an activation value of 5, 4.99
        // does not. Float and int, and the other rules on double, compare exactly.
        if (std::is_same_v<T, double> && _ActivationRule == ComparisonActivationRule::EqualsTo) {
            return std::abs(Progress() - _ActivationVal) < 0.001;
        }
        return ComparisonActivationRuleExtension::CompareValues(_ActivationRule, Progress(), _ActivationVal);
    }
    float Ratio() const override {
        // The factor 1.0 makes the division a double one, so an int progress of 3 towards 4 gives
        // 0.75 and not 0. Negative progress clamps to 0 and overshoot to 1; an activation value of
        // 0 is answered first, as it cannot be divided by.
        return _ActivationVal == 0 ? 0 : static_cast<float>(std::clamp(1.0 * Progress() / _ActivationVal, 0.0, 1.0));
    }

private:
    T _StartVal;
    ComparisonActivationRule _ActivationRule;
    T _ActivationVal;
};

/// Its display values are the subclass's.
class ALegacyFloatRequirement : public ALegacyNumericRequirement<float> {
public:
    using ALegacyNumericRequirement::ALegacyNumericRequirement;
};

class ALegacyIntRequirement : public ALegacyNumericRequirement<int> {
public:
    using ALegacyNumericRequirement::ALegacyNumericRequirement;

    std::string GetActivationDisplayValue() const override { return std::to_string(ActivationValue()); }
    std::string GetCurrentDisplayValue() const override {
        // Capped for display: a progress of 12 towards 10 shows "10".
        return std::to_string(std::min(Progress(), ActivationValue()));
    }
};

class ALegacyDoubleRequirement : public ALegacyNumericRequirement<double> {
public:
    using ALegacyNumericRequirement::ALegacyNumericRequirement;

    std::string GetActivationDisplayValue() const override;
    std::string GetCurrentDisplayValue() const override;
};

}  // namespace Korrin
