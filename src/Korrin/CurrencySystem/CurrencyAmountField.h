#pragma once

#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Korrin {

/// So much of one currency as authored or saved: the amount is kept as written, a double whatever the currency's kind,
/// and becomes an amount the wallet takes only when it is used, multiplied first and then rounded for a whole
/// currency. Its content and JSON forms are those of CurrencyAmount.
class CurrencyAmountField {
public:
    REFLECTED_STRUCT(CurrencyAmountField);

    CurrencyAmountField() = default;
    explicit CurrencyAmountField(const CurrencyAmount& amount)
        : _Currency(amount.CurrencyDefinition()), _Amount(amount.GetValue<double>()) {}

    explicit operator bool() const { return static_cast<bool>(_Currency); }
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const { return _Currency; }
    /// As written.
    double Amount() const { return _Amount; }

    /// The amount times the multiplier, rounded to nearest for a whole currency; no amount without a currency.
    CurrencyAmount ToCurrencyAmount(double multiplier = 1) const;

private:
    Ref<ABaseCurrencyDefinition> _Currency;
    double _Amount = 0;
};

/// `value` units of a whole currency.
inline CurrencyAmount CurrencyAmountInt(Ref<ABaseCurrencyDefinition> currency, int value) {
    return {std::move(currency), static_cast<double>(value)};
}

}  // namespace Korrin
