/*
 * Keeps a currency and a number, and writes them as one text of prefix, formatted amount and
 * suffix. Setting an amount settles the currency and its look first, then stores the number,
 * rewrites the text and tells the listeners last.
 */
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"

#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(CurrencyDefinitionDisplay, Component) {
    FIELD(_Currency);
    FIELD(_Switchers);
}

REFLECT(CurrencyDisplay, CurrencyDefinitionDisplay) {
    FIELD(_Value);
    FIELD(_Prefix);
}

void CurrencyDefinitionDisplay::SetCurrencyDefinition(const Ref<ABaseCurrencyDefinition>& currency) {
    // _lookApplied lets the first call through although OnWake passes _Currency itself, which
    // would otherwise count as unchanged and leave the look unapplied.
    if (!currency || (currency == _Currency && _lookApplied)) return;
    _Currency = currency;
    _lookApplied = true;
    _Switchers.ApplyPresets(currency->Visual());
}

void CurrencyDisplay::SetAmount(const CurrencyAmount& amount) {
    if (!amount) return;
    // Taken before the currency is switched, so the old number stays paired with the old currency.
    const CurrencyAmount previous = CurrentAmount();
    SetCurrencyDefinition(amount.CurrencyDefinition());
    _value = amount.GetValue<double>();
    _hasValue = true;
    RefreshValue();
    OnCurrencyAmountChange.Dispatch(previous, amount);
}

void CurrencyDisplay::SetAmount(double value) {
    if (!CurrencyDefinition()) return Debug::LogError("Failed to set amount!", this);
    SetAmount({CurrencyDefinition(), value});
}

void CurrencyDisplay::SetSuffix(std::string suffix) {
    _suffix = std::move(suffix);
    RefreshValue();
}

void CurrencyDisplay::OnEnable() {
    Engine::Localization::LocaleChangedSignal().AddListener(this, &CurrencyDisplay::RefreshValue);
    // Catches up with a locale change that came while the listener was removed.
    RefreshValue();
}

void CurrencyDisplay::OnDisable() {
    Engine::Localization::LocaleChangedSignal().RemoveListener(this, &CurrencyDisplay::RefreshValue);
}

void CurrencyDisplay::RefreshValue() {
    // Until an amount has been set, the text keeps its own content instead of showing 0.
    if (_Value && _hasValue) _Value->SetText(_Prefix + CurrentAmount().Formatted() + _suffix);
}

}  // namespace Korrin
