/*
 * Builds the counters on wake: each listed currency, in list order, gets its own instance of the
 * template under the panel's owner, named by the currency's id. An empty list creates nothing.
 */
#include "Entities/Currencies/CurrencyPanel.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Korrin/CurrencySystem/Views/ACurrencyController.h"

namespace Entities {

REFLECT(CurrencyPanel, Component) {
    FIELD(_CounterTemplate).Required();
    FIELD(_Currencies);
}

void CurrencyPanel::OnWake() {
    for (const Ref<ABaseCurrencyDefinition>& currency : _Currencies) {
        ACurrencyController& counter = Instantiate(*_CounterTemplate, &Owner());
        counter.Owner().SetName(currency->UniqueID());
        counter.SetCurrencyDefinition(currency);
    }
}

}  // namespace Entities
