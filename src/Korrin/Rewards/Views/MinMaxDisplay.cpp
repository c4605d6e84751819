/*
 * Turns an exact amount or a range into text and switches the toggles that go with each. Both
 * forms of UpdateDisplay end in Write, which fills a format with the bounds and the terms. Each
 * bound passes through the virtual FormatBound, where a typed form converts it to its own kind of
 * number, and from there to the FormatValue overload for that kind.
 */
#include "Korrin/Rewards/Views/MinMaxDisplay.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Korrin {

REFLECT_STRUCT(MinMaxDisplay<>) {
    FIELD(_FirstText).Alias("_firstText").Alias("FirstText");
    FIELD(_FirstFormat).Alias("_firstFormat").Alias("FirstFormat");
    FIELD(_SecondText).Alias("_secondText").Alias("SecondText");
    FIELD(_SecondFormat).Alias("_secondFormat").Alias("SecondFormat");
    FIELD(_ExactAmountText).Alias("_exactAmountText").Alias("ExactAmountText");
    FIELD(_ExactAmountFormat).Alias("_exactAmountFormat").Alias("ExactAmountFormat");
    FIELD(_NumberFormatter);
    FIELD(_UseThousandsSeparator).Alias("_useThousandsSeparator");
    FIELD(_HideWhenAmountIsOne).Alias("_hideWhenAmountIsOne").Alias("HideWhenAmountIsOne");
    FIELD(_DisplayToggle).Alias("_displayToggle").Alias("DisplayToggle").Alias("UseMinMaxToggle");
    FIELD(_ExactAmountToggle).Alias("_exactAmountToggle").Alias("ExactAmountToggle");
    FIELD(_Term2).Alias("_term2").Alias("Term2");
    FIELD(_Term3).Alias("_term3").Alias("Term3");
    FIELD(_Term4).Alias("_term4").Alias("Term4");
}

// The typed forms add no fields; all of them belong to MinMaxDisplay<>.
REFLECT_STRUCT(FloatMinMaxDisplay, MinMaxDisplay<>) {}

REFLECT_STRUCT(DoubleMinMaxDisplay, MinMaxDisplay<>) {}

void MinMaxDisplay<>::UpdateDisplay(double min, double max) const {
    // A range without width is an exact amount, so it also follows the rule for hiding a lone one.
    if (min == max) return UpdateDisplay(min);
    SetVisibility(true);
    if (_ExactAmountToggle) _ExactAmountToggle->SetState(false);
    UpdateFirstAndSecondText(min, max);
}

void MinMaxDisplay<>::UpdateDisplay(double value) const {
    // Returns before any text or the exact amount toggle is touched, so these keep what they last
    // showed. Without a _DisplayToggle nothing is hidden.
    if (IsOne(value) && _HideWhenAmountIsOne) return SetVisibility(false);
    SetVisibility(true);
    if (_ExactAmountToggle) _ExactAmountToggle->SetState(true);
    // Without a text for exact amounts the other two stand in, with the value as both bounds.
    // Passing it twice also lets the exact format use {1}.
    _ExactAmountText ? Write(_ExactAmountText, _ExactAmountFormat, value, value)
                     : UpdateFirstAndSecondText(value, value);
}

void MinMaxDisplay<>::SetVisibility(bool visible) const {
    if (_DisplayToggle) _DisplayToggle->SetState(visible);
}

void MinMaxDisplay<>::UpdateFirstAndSecondText(double min, double max) const {
    Write(_FirstText, _FirstFormat, min, max);
    Write(_SecondText, _SecondFormat, min, max);
}

// With bounds 10 and 20 and "to" as _Term3, the default second format "{3} {1}" gives "to 20". A
// text that is not assigned is skipped, and an empty term is written as nothing, though the spaces
// around it in the format remain.
void MinMaxDisplay<>::Write(const Weak<Text>& text, const std::string& format, double min, double max) const {
    if (!text) return;
    const auto read = [](const LocalizedString& term) { return term.IsEmpty() ? "" : term.ToString(); };
    text->Owner().SetActive(true);
    text->SetText(Format(format, FormatBound(min), FormatBound(max), read(_Term2), read(_Term3), read(_Term4)));
}

namespace {

// V is kept as it came so that the formatter's own overload for that type is chosen; widening a
// float here would select the one for double.
template <class V>
std::string Formatted(const Ref<ABaseNumberFormatterDefinition>& formatter, V value, bool useThousandsSeparator) {
    return formatter ? formatter->FormatValue(value)
                     : GenericCurrencyUtility::FormatNumber(value, useThousandsSeparator);
}

}  // namespace

// These overloads are defined here because the header only declares the formatter class, and
// calling it takes the full definition.
std::string MinMaxDisplay<>::FormatValue(int value) const {
    return Formatted(_NumberFormatter, value, _UseThousandsSeparator);
}
std::string MinMaxDisplay<>::FormatValue(float value) const {
    return Formatted(_NumberFormatter, value, _UseThousandsSeparator);
}
std::string MinMaxDisplay<>::FormatValue(double value) const {
    return Formatted(_NumberFormatter, value, _UseThousandsSeparator);
}

// Logs only if a formatter is set, since without one the plain number is the normal result. The
// value was already converted to double by GetFormattedValue.
std::string MinMaxDisplay<>::FormatUnsupported(double value, const std::string& typeName) const {
    if (_NumberFormatter) Debug::LogErrorFormat("Number formatter does not support type {0}", typeName);
    return GenericCurrencyUtility::FormatNumber(value, _UseThousandsSeparator);
}

}  // namespace Korrin
