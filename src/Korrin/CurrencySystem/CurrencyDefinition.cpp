/*
 * Registers the currency kinds with their authored fields, looks currencies up by save id, and
 * formats their values. For a currency that refills it also holds the temporary maximum and works
 * out the length of a step.
 */
#include "Korrin/CurrencySystem/CurrencyDefinition.h"

#include "Engine/Format/Format.h"
#include "Engine/Math/Math.h"
#include "Korrin/CurrencySystem/CurrencyDefinitionsTranslator.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Korrin {

REFLECT(ABaseCurrencyDefinition, AAnalyticsDefinition) {
    FIELD(_StartingAmount);
    FIELD(_Formatter);
    FIELD(_Visual);
    FIELD(_IncreaseSound);
    FIELD(_DecreasedSound);
}

REFLECT(CurrencyDefinitionInt, ABaseCurrencyDefinition) {}
REFLECT(CurrencyDefinitionDouble, ABaseCurrencyDefinition) {}

REFLECT(CurrencyDefinitionRegenInt, CurrencyDefinitionInt) {
    // Named for remote data, which may retune the refill without a new build, though never to a cap or a rate that
    // stops it.
    FIELD(_RegenMax).Json("RegenMax").Min(1).Max(MOST_REGEN_MAX);
    FIELD(_RegenPerDay).Json("RegenPerDay").Min(1).Max(MOST_REGEN_MAX);
    FIELD(_RegenIncrement).Min(1);
}

REFLECT(CurrencyDefinitionsTranslator, ADefinitionsTranslator) {}

Ref<ABaseCurrencyDefinition> ABaseCurrencyDefinition::FromSaveID(std::string_view saveID) {
    return CurrencyDefinitionsTranslator::Instance()->GetDefinition(saveID);
}

std::string ABaseCurrencyDefinition::FormatValue(double value) const {
    if (!_Formatter) return GenericCurrencyUtility::FormatNumber(value, true);
    // The formatter is given an int for a whole currency, so it never sees a fraction of one.
    return IsWhole() ? _Formatter->FormatValue(Math::RoundToInt(value)) : _Formatter->FormatValue(value);
}

// Lies over the authored maximum without changing it, and isn't held to the authored field's
// limits. Listeners are told even when the value is the same.
void CurrencyDefinitionRegenInt::SetRegenMax(int max) {
    _regenMax = max;
    SignalOnRegenValuesChanged.Dispatch();
}

void CurrencyDefinitionRegenInt::ResetBaseValues() {
    _regenMax.reset();
    SignalOnRegenValuesChanged.Dispatch();
}

// A day is shared out among its steps: 240 a day in steps of 5 makes 48 steps, one each 30
// minutes. The product saturates instead of overflowing, and the result is at least one tick, so
// that dividing by the interval can't be a division by zero.
TimeSpan CurrencyDefinitionRegenInt::RegenInterval() const {
    const int64_t ticks =
        Math::SaturatingMultiply(TimeSpan::TICKS_PER_DAY, _RegenIncrement) / std::max(_RegenPerDay, 1);
    return TimeSpan::FromTicks(std::max<int64_t>(ticks, 1));
}

std::string GenericCurrencyUtility::FormatNumber(double value, bool useThousandsSeparator) {
    // With the separator 1234.5 becomes 1,234.5, and without it 1234.5, where the culture writes
    // them so. A whole value shows no decimals.
    return Engine::FormatNumber(value, useThousandsSeparator ? "#,##0.##" : "0.##");
}

}  // namespace Korrin
