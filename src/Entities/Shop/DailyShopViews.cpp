/*
 * Fills the daily shop's views from DailyShopManager and passes the player's paid clicks and
 * watched adverts back to it. Both behaviours look the manager up when shown, subscribe to its
 * OffersRefreshed signal and draw themselves once straight away; hiding ends the subscriptions.
 * The refresh handlers only ask the manager for a new draw and touch no view themselves, as the
 * redraw comes through OffersRefreshed. Without the manager the views keep what they last showed.
 */
#include "Entities/Shop/DailyShopViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Shop/DailyShop.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {

REFLECT(DailyShopDisplay, AViewBehaviour) {
    FIELD(_TimerDisplay);
    FIELD(_OfferDisplays);
}

// The two Required fields are dereferenced unchecked in OnShow; the others may be left unset and
// are tested before use.
REFLECT(DailyShopRefreshController, AViewBehaviour) {
    FIELD(_CurrencyPriceDisplay);
    FIELD(_RefreshForCurrencyPrice).Required();
    FIELD(_AdSkipButton).Required();
    FIELD(_StateSwitcher);
    FIELD(_RefreshAvailable);
    FIELD(_RefreshRemainingText);
    FIELD(_TotalRefreshAvailableText);
}

void DailyShopDisplay::OnShow() {
    AViewBehaviour::OnShow();
    _shop = AGame::TryGetService<DailyShopManager>();
    if (!_shop) return;
    _shop->OffersRefreshed.AddListener(this, &DailyShopDisplay::BindOffers);
    // The signal reports later draws only, so the deals that already stand are bound here
    // directly.
    BindOffers();
    if (_TimerDisplay) _TimerDisplay->SetTimerID(DailyShopManager::ExpirationTimerID());
}

void DailyShopDisplay::OnHide() {
    AViewBehaviour::OnHide();
    if (_shop) _shop->OffersRefreshed.RemoveListener(this, &DailyShopDisplay::BindOffers);
}

void DailyShopDisplay::BindOffers() {
    if (!_shop) return;
    const std::vector<Ref<Economy::GameOfferInstance>> offers = _shop->CurrentOffers();
    // With three views and two offers, the views at 0 and 1 get theirs and the view at 2 gets an
    // empty reference.
    for (size_t index = 0; index < _OfferDisplays.size(); ++index) {
        // A view beyond a shorter set must not go on selling a deal of an earlier one.
        if (_OfferDisplays[index])
            _OfferDisplays[index]->SetInstance(index < offers.size() ? offers[index] : Ref<IBaseOffer>());
    }
    // Done on each bind and not just in OnShow, so deals drawn while the display is open are
    // marked seen too.
    _shop->MarkOffersSeen();
}

void DailyShopRefreshController::OnShow() {
    AViewBehaviour::OnShow();
    _shop = AGame::TryGetService<DailyShopManager>();
    _RefreshForCurrencyPrice->ClickedSignal.AddListener(this, &DailyShopRefreshController::OnRefreshForCurrency);
    _AdSkipButton->SignalVideoWatched.AddListener(this, &DailyShopRefreshController::OnAdvertWatched);
    if (_shop) _shop->OffersRefreshed.AddListener(this, &DailyShopRefreshController::RefreshView);
    RefreshView();
}

void DailyShopRefreshController::OnHide() {
    AViewBehaviour::OnHide();
    // The weak references are tested here even for the Required fields, since a button may be gone
    // before this view is hidden.
    if (_RefreshForCurrencyPrice)
        _RefreshForCurrencyPrice->ClickedSignal.RemoveListener(this, &DailyShopRefreshController::OnRefreshForCurrency);
    if (_AdSkipButton)
        _AdSkipButton->SignalVideoWatched.RemoveListener(this, &DailyShopRefreshController::OnAdvertWatched);
    if (_shop) _shop->OffersRefreshed.RemoveListener(this, &DailyShopRefreshController::RefreshView);
}

void DailyShopRefreshController::OnRefreshForCurrency() {
    if (_shop) _shop->RefreshForVirtualCurrency();
}

void DailyShopRefreshController::OnAdvertWatched() {
    if (_shop) _shop->RefreshForAd();
}

void DailyShopRefreshController::RefreshView() {
    if (!_shop) return;
    if (_TotalRefreshAvailableText) _TotalRefreshAvailableText->SetVariable("count", _shop->MaxRefreshAvailable());
    if (_RefreshRemainingText) _RefreshRemainingText->SetVariable("count", _shop->RefreshRemaining());
    const bool available = _shop->RefreshRemaining() > 0;
    if (_RefreshAvailable) _RefreshAvailable->SetState(available);
    // With nothing remaining, the state and the price below stay as they last were; only the
    // counts and the toggle have changed.
    if (!available) return;
    if (_StateSwitcher)
        _StateSwitcher->ApplyState(_shop->IsRefreshForAdAvailable() ? RefreshAvailableState::Advert
                                                                    : RefreshAvailableState::Currency);
    // The price is optional, and an empty one leaves the amount last shown.
    if (const std::optional<CurrencyAmount> price = _shop->TryGetRefreshForVirtualCurrencyPrice();
        price && _CurrencyPriceDisplay)
        _CurrencyPriceDisplay->SetAmount(*price);
}

}  // namespace Entities
