/*
 * Plays a currency's sound when the controller beside it reports a change. The controller signals
 * whole currencies only, and not when it binds, so merely opening a view is silent.
 */
#include "Korrin/CurrencySystem/Views/CurrencyControllerChangeSound.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/CurrencySystem/Views/ACurrencyController.h"

namespace Korrin {

REFLECT(CurrencyControllerChangeSound, Component) {}

void CurrencyControllerChangeSound::OnWake() {
    // The controller must sit on the same object, as the next line uses it unchecked.
    _currencyController = GetComponent<ACurrencyController>();
    _currencyController->OnIntCurrencyChange.AddListener(this, &CurrencyControllerChangeSound::OnChange);
}

void CurrencyControllerChangeSound::OnDestroy() {
    if (!_currencyController) return;
    _currencyController->OnIntCurrencyChange.RemoveListener(this, &CurrencyControllerChangeSound::OnChange);
    _currencyController = nullptr;
}

void CurrencyControllerChangeSound::OnChange(const CurrencyChange& change) {
    const Ref<ABaseCurrencyDefinition>& currency = _currencyController->CurrencyDefinition();
    if (!currency) return;
    // Read at each change, so a currency swapped on the controller brings its own sounds; a blank
    // name plays nothing.
    const std::string& sound = change.ChangeDelta >= 0 ? currency->IncreaseSound() : currency->DecreasedSound();
    if (!Strings::IsBlank(sound)) PlaySound(sound);
}

}  // namespace Korrin
