#pragma once

#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}

namespace Korrin {

/// Shows a currency without an amount: `!CurrencyDefinitionDisplay {Switchers: {Icon: "#Icon", Name: "#Title"}}`.
class CurrencyDefinitionDisplay : public Component {
    REFLECTED(CurrencyDefinitionDisplay);

public:
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const { return _Currency; }
    /// Null is ignored.
    void SetCurrencyDefinition(const Ref<ABaseCurrencyDefinition>& currency);

protected:
    void OnWake() override { SetCurrencyDefinition(_Currency); }

private:
    Ref<ABaseCurrencyDefinition> _Currency;
    VisualSwitcherBundle _Switchers;

    bool _lookApplied = false;
};

/// Shows an amount: `!CurrencyDisplay {Switchers: {Icon: "#Icon"}, Value: "#Amount"}`.
class CurrencyDisplay : public CurrencyDefinitionDisplay {
    REFLECTED(CurrencyDisplay);

public:
    CurrencyAmount CurrentAmount() const { return {CurrencyDefinition(), _value}; }
    /// An amount without a currency is ignored.
    void SetAmount(const CurrencyAmount& amount);
    /// So much of the currency that is shown.
    void SetAmount(double value);
    /// Follows the number, as in "25/30".
    void SetSuffix(std::string suffix);

    /// Given the old amount and the new one.
    Signal<CurrencyAmount, CurrencyAmount> OnCurrencyAmountChange;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshValue();

    Weak<Text> _Value;
    std::string _Prefix;  ///< Such as "+" or "x".

    std::string _suffix;
    double _value = 0;
    bool _hasValue = false;
};

}  // namespace Korrin
