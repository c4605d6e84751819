/*
 * Ties a view to the global wallet's pocket for its currency while it is enabled. Enabling waits
 * for the currency service and then binds; binding shows the current value and listens for display
 * changes, which go to ShowValue and, for whole currencies, on to OnIntCurrencyChange.
 */
#include "Korrin/CurrencySystem/Views/ACurrencyController.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Korrin {

REFLECT(ACurrencyController, Component) {
    FIELD(_Currency);
    FIELD(_FlyInTarget);
}

namespace {
EngineLocal<std::vector<Weak<ACurrencyController>>> enabledControllers;
}

const std::vector<Weak<ACurrencyController>>& ACurrencyController::All() {
    return *enabledControllers;
}

void ACurrencyController::SetCurrencyDefinition(Ref<ABaseCurrencyDefinition> currency) {
    _Currency = std::move(currency);
    Bind();
}

Vector2 ACurrencyController::LandingPoint() const {
    return RectTransform::Of(_FlyInTarget ? *_FlyInTarget : Owner()).ScreenRect().Center();
}

void ACurrencyController::OnEnable() {
    enabledControllers->emplace_back(this);
    AGame::AddOnServiceCallback<ICurrencyManager>({this, &ACurrencyController::Bind});
}

void ACurrencyController::OnDisable() {
    std::erase(*enabledControllers, this);
    Unbind();
}

void ACurrencyController::Bind() {
    // Always lets go of the old pocket first, so that a repeated call cannot listen twice and a
    // changed currency leaves no listener behind.
    Unbind();
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    // The service callback or SetCurrencyDefinition may arrive while the view is disabled;
    // OnEnable then asks for the binding again.
    if (!currencies || !_Currency || !IsActiveAndEnabled()) return;
    _pocket = currencies->GetCurrencyPocket(_Currency);
    if (!_pocket) return;
    _pocket->SignalOnCurrencyDisplayValueChange.AddListener(this, &ACurrencyController::OnDisplayValueChanged);
    ShowValue({0, _pocket->DisplayCurrencyAmount().GetValue<double>()});
}

void ACurrencyController::Unbind() {
    if (const Weak<CurrencyPocket> pocket = std::exchange(_pocket, nullptr)) {
        pocket->SignalOnCurrencyDisplayValueChange.RemoveListener(this, &ACurrencyController::OnDisplayValueChanged);
    }
}

void ACurrencyController::OnDisplayValueChanged(CurrencyPocket& pocket, const CurrencyChange& change) {
    // An earlier listener may have spent the gain already, as the profile does when it levels up.
    ShowValue({change.ChangeDelta, pocket.DisplayCurrencyAmount().GetValue<double>()});
    // Passes on the change as it was sent, so its current value can differ from the one just read
    // for ShowValue.
    if (pocket.Definition()->IsWhole()) OnIntCurrencyChange.Dispatch(change);
}

}  // namespace Korrin
