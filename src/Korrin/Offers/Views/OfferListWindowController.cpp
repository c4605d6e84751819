/*
 * Fills the offer window with one card for each offer it is handed, and lets a currency counter
 * open that window with the offers that give its currency. CurrencyOffersButton gathers the offers
 * from the offer manager's generators and passes them as the window's context. PrepareToOpenWindow
 * then turns them into cards, and OnWindowClosed destroys the cards so that the next opening
 * starts from an empty container.
 */
#include "Korrin/Offers/Views/OfferListWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/ACurrencyController.h"
#include "Korrin/Offers/OfferGenerators.h"
#include "Korrin/Offers/Views/ExchangeDisplays.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(OfferListWindowController, AWindowController) {
    FIELD(_Container).Required();
    FIELD(_RealMoneyCard).Required();
    FIELD(_ExchangeCard).Required();
}

REFLECT(CurrencyOffersButton, Component) {
    FIELD(_Button);
    FIELD(_Counter);
    FIELD(_OffersWindow).Required();
}

void OfferListWindowController::PrepareToOpenWindow(OfferListContext& context) {
    // A store that was down when the game started is asked again whenever the player comes to buy.
    const auto purchasing = AGame::TryGetService<IPurchasingManager>();
    if (purchasing && !purchasing->Initialized()) purchasing->InitializePurchasing();
    // The type of the offer picks the card. An offer that is neither real-money nor a currency
    // exchange gets none.
    for (const Ref<IOfferDefinition>& offer : context.Offers) {
        if (Cast<IAPOfferDefinition>(offer)) {
            IAPOfferPurchaseButton& card = Instantiate(*_RealMoneyCard, _Container.Get());
            card.Owner().SetName(offer->OfferID());
            // The offer's id doubles as the store's product id, so the two must match.
            card.SetProductID(offer->OfferID());
        } else if (const auto exchange = Cast<VirtualCurrencyOfferDefinition>(offer)) {
            VCOfferExchangeButton& card = Instantiate(*_ExchangeCard, _Container.Get());
            card.Owner().SetName(offer->OfferID());
            // Asks the card to create an instance to show, but not to update its graphics within
            // this call.
            card.SetOffer(exchange, true, false);
        }
    }
}

void OfferListWindowController::OnWindowClosed(bool) {
    // Every child goes, so anything authored under the container would be lost at the first close.
    for (const Ref<SceneObject>& card : _Container->Children()) card->Destroy();
}

std::vector<Ref<IOfferDefinition>> CurrencyOffersButton::OffersOf(const ABaseCurrencyDefinition& currency) {
    std::vector<Ref<IOfferDefinition>> found;
    const auto offers = AGame::TryGetService<IOfferManager>();
    if (!offers) return found;
    const auto collect = [&](const auto& list) {
        for (const auto& offer : list) {
            if (offer->TryGetRewardWithDefinition(currency)) found.push_back(offer);
        }
    };
    // The two casts are independent, so a generator that implements both interfaces contributes
    // both kinds.
    for (const Ref<ABaseOfferGenerator>& generator : offers->OfferGenerators()) {
        if (const auto* realMoney = Cast<IIAPOfferGenerator>(generator.Get())) collect(realMoney->RealCurrencyOffers());
        if (const auto* exchange = Cast<IVirtualCurrencyOfferGenerator>(generator.Get()))
            collect(exchange->VirtualCurrencyOffers());
    }
    return found;
}

void CurrencyOffersButton::OnWake() {
    // Components assigned in the inspector win; otherwise they are looked for on this object.
    if (!_Button) _Button = Owner().GetComponent<Button>();
    if (!_Counter) _Counter = Owner().GetComponent<ACurrencyController>();
    if (_Button) _Button->ClickedSignal.AddListener({this, &CurrencyOffersButton::OnClick});
}

void CurrencyOffersButton::OnEnable() {
    // Only a currency that is sold for money can be tapped.
    const bool sold = _Counter && _Counter->CurrencyDefinition() && !OffersOf(*_Counter->CurrencyDefinition()).empty();
    if (_Button) _Button->SetEnabled(sold);
}

void CurrencyOffersButton::OnClick() {
    if (!_Counter || !_Counter->CurrencyDefinition()) return;
    // Looked up afresh at each tap, since the offers may have changed after OnEnable set the
    // button.
    std::vector<Ref<IOfferDefinition>> offers = OffersOf(*_Counter->CurrencyDefinition());
    const auto windows = AGame::TryGetService<WindowManager>();
    if (offers.empty() || !windows || windows->IsWindowOpened(*_OffersWindow)) return;
    windows->OpenWindowOnRoot(_OffersWindow, New<OfferListContext>(std::move(offers)));
}

}  // namespace Korrin
