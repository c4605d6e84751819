/*
 * Turns the summed increments into the type each caller wants: an int, a time span or a currency
 * amount. The currency version calls the int one, so it shares its rounding and its limits.
 */
#include "Entities/Utils/IncrementalValues.h"

#include "Engine/Math/Math.h"

namespace Entities {

REFLECT_STRUCT(IncrementalIntValue, AIncrementalValue<int>) {}
REFLECT_STRUCT(IncrementalTimeSpanValue, AIncrementalValue<UTimeSpan>) {}

REFLECT_STRUCT(IncrementalCurrencyAmount, IncrementalIntValue) {
    FIELD(Currency).Json("Currency");
}

int IncrementalIntValue::GetAmount(int level) const {
    using Limits = std::numeric_limits<int>;
    // Clamped while still a double, as a sum past the range of int could not be converted.
    return Math::RoundToInt(std::clamp<double>(Sum(level, std::identity()), Limits::min(), Limits::max()));
}

TimeSpan IncrementalTimeSpanValue::GetAmount(int level) const {
    return TimeSpan::FromSeconds(Sum(level, [](TimeSpan span) { return span.TotalSeconds(); }));
}

CurrencyAmount IncrementalCurrencyAmount::GetAmount(int level) const {
    return {Currency, static_cast<double>(IncrementalIntValue::GetAmount(level))};
}

}  // namespace Entities
