#pragma once

#include "Engine/UI/Button.h"
#include "Korrin/Offers/IOfferManager.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Korrin {

class ACurrencyController;
class IAPOfferPurchaseButton;
class VCOfferExchangeButton;
class WindowDefinition;

/// Shows offers side by side, each on a card of its kind: real-money offers are bought through the store, currency
/// offers exchanged.
class OfferListWindowController final : public WindowController<OfferListContext> {
    REFLECTED(OfferListWindowController);

protected:
    void PrepareToOpenWindow(OfferListContext& context) override;
    void OnWindowClosed(bool onPreload) override;

private:
    Weak<SceneObject> _Container;
    Ref<IAPOfferPurchaseButton> _RealMoneyCard;
    Ref<VCOfferExchangeButton> _ExchangeCard;
};

/// Makes a currency counter open the offers that give its currency, when there are any.
class CurrencyOffersButton final : public Component {
    REFLECTED(CurrencyOffersButton);

public:
    /// The basic offers that give the currency, those for money first, each kind in authored order.
    static std::vector<Ref<IOfferDefinition>> OffersOf(const ABaseCurrencyDefinition& currency);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnClick();

    Weak<Button> _Button;
    Weak<ACurrencyController> _Counter;
    Ref<WindowDefinition> _OffersWindow;
};

}  // namespace Korrin
