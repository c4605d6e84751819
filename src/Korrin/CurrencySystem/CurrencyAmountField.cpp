/*
 * Scales an authored amount and turns it into a CurrencyAmount.
 */
#include "Korrin/CurrencySystem/CurrencyAmountField.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(CurrencyAmountField) {
    FIELD(_Currency).Json("Currency");
    FIELD(_Amount).Json("Amount");
}

CurrencyAmount CurrencyAmountField::ToCurrencyAmount(double multiplier) const {
    if (!_Currency) return {};
    // Scaled before rounding: 1.4 times 3 gives 4, where rounding first would give 3.
    const double amount = _Amount * multiplier;
    return {_Currency, _Currency->IsWhole() ? Math::RoundToInt(amount) : amount};
}

}  // namespace Korrin
