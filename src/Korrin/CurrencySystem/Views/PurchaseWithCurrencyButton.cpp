/*
 * Ties a button press to a payment through the currency manager, and reports the outcome by one of
 * two signals. The cost is kept here and copied to an optional display, and an optional toggle
 * follows whether it can be paid. That toggle is refreshed when the cost is set, when Watch
 * receives the manager and when the balance of the cost's currency changes.
 */
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Korrin {

REFLECT(PurchaseWithCurrencyButton, Component) {
    FIELD(_PurchaseButton).Required();
    FIELD(_CostDisplay);
    FIELD(_AffordableToggle);
    FIELD(_RefusedAnimation);
    FIELD(_PurchaseCost);
}

void PurchaseWithCurrencyButton::SetPurchaseCost(const CurrencyAmount& cost) {
    _PurchaseCost = cost;
    if (_CostDisplay) _CostDisplay->SetAmount(cost);
    RefreshAffordable();
}

bool PurchaseWithCurrencyButton::CanAfford() const {
    // Without the manager even a free cost counts as not affordable.
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    return currencies && currencies->HasEnoughCurrency(_PurchaseCost);
}

void PurchaseWithCurrencyButton::OnWake() {
    _PurchaseButton->ClickedSignal.AddListener(this, &PurchaseWithCurrencyButton::Purchase);
    _PurchaseButton->SetHeldOnAppearing(true);
    SetPurchaseCost(_PurchaseCost);
    AGame::AddOnServiceCallback<ICurrencyManager>({this, &PurchaseWithCurrencyButton::Watch});
}

void PurchaseWithCurrencyButton::Watch(const Weak<ICurrencyManager>& currencies) {
    currencies->SignalOnCurrencyChange().AddListener(this, [this](CurrencyPocket& pocket, const CurrencyChange&) {
        // Compares with the cost of the moment, so a later cost in another currency needs no new
        // listener.
        if (pocket.Definition() == _PurchaseCost.CurrencyDefinition()) RefreshAffordable();
    });
    RefreshAffordable();
}

void PurchaseWithCurrencyButton::Purchase() {
    // The payment is decided afresh and not by the toggle, so a press still tries to pay while the
    // toggle is off.
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    if (currencies && currencies->TrySpendCurrency(_PurchaseCost)) return SignalOnPurchaseSuccess.Dispatch();
    if (_RefusedAnimation) {
        _RefusedAnimation->Complete();
        _RefusedAnimation->Play();
    }
    SignalOnPurchaseFailed.Dispatch();
}

void PurchaseWithCurrencyButton::RefreshAffordable() {
    if (_AffordableToggle) _AffordableToggle->SetState(CanAfford());
}

}  // namespace Korrin
