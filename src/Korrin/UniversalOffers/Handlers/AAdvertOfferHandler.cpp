/*
 * Sells offers that are paid for with rewarded videos, in some cases with virtual currency on top.
 * A request passes the base handler's checks, then takes the single purchase slot (_currentOffer
 * with _currentLocationID) and shows a video. The ad service's signals drive the rest: a completed
 * video is counted and, once enough were watched, the reward is claimed, the currency spent and
 * the purchase announced. A closed or failed video frees the slot.
 */
#include "Korrin/UniversalOffers/Handlers/AAdvertOfferHandler.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"

namespace Korrin {

REFLECT(ABaseAdvertOfferHandler, AOfferHandler<>) {
    // Real seconds between a video's closing and the clearing of its purchase; zero or less clears
    // at once.
    FIELD(_OnCloseDispatchDelay);
}

// The completion signal is left out here, since TryToShowAd subscribes to it for the video it
// shows.
void ABaseAdvertOfferHandler::Initialize() {
    AOfferHandler<>::Initialize();
    _adsManager = AGame::TryGetService<IAds>();
    if (!_adsManager) return;
    _adsManager->OnRewardedVideoAvailabilityChangeSignal.AddListener(this,
                                                                     &ABaseAdvertOfferHandler::InvokeStateChanged);
    _adsManager->OnRewardedVideoVisibleChangeSignal.AddListener(this,
                                                                &ABaseAdvertOfferHandler::OnVideoVisibilityChanged);
    _adsManager->OnRewardedVideoFailedToDisplaySignal.AddListener(this,
                                                                  &ABaseAdvertOfferHandler::OnVideoFailedToDisplay);
}

void ABaseAdvertOfferHandler::Disable() {
    AOfferHandler<>::Disable();
    _adsManager = AGame::TryGetService<IAds>();
    if (!_adsManager) return;
    _adsManager->OnRewardedVideoAvailabilityChangeSignal.RemoveListener(this,
                                                                        &ABaseAdvertOfferHandler::InvokeStateChanged);
    // A video may still be awaited when the handler is disabled, so this subscription is dropped
    // as well.
    _adsManager->OnRewardedVideoCompletedSignal.RemoveListener(this, &ABaseAdvertOfferHandler::OnVideoCompleted);
    _adsManager->OnRewardedVideoVisibleChangeSignal.RemoveListener(this,
                                                                   &ABaseAdvertOfferHandler::OnVideoVisibilityChanged);
    _adsManager->OnRewardedVideoFailedToDisplaySignal.RemoveListener(this,
                                                                     &ABaseAdvertOfferHandler::OnVideoFailedToDisplay);
}

bool ABaseAdvertOfferHandler::IsCompatibleWith(const IBaseOffer* offer) const {
    return IsPricedAs(offer, PricingType::Advert) || IsPricedAs(offer, PricingType::AdvertVirtualCurrency);
}

void ABaseAdvertOfferHandler::PopulateDependencies(TypeSet& dependencies) const {
    AOfferHandler<>::PopulateDependencies(dependencies);
    dependencies.Add<IAds>();
}

// The base gets a wrapper in place of the caller's callback, so its result reaches OnChecked first
// and the caller hears the outcome from there.
void ABaseAdvertOfferHandler::TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                                               const PurchaseCallback& resultCallback) {
    AOfferHandler<>::TryPurchaseOffer(
        offer, std::move(context),
        PurchaseCallback(this, [this, offer, resultCallback](const Ref<PurchaseContext>& checked) {
            OnChecked(offer, checked, resultCallback);
        }));
}

void ABaseAdvertOfferHandler::OnChecked(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                                        const PurchaseCallback& resultCallback) {
    if (context->HasFailed()) return resultCallback(context);
    // Asked before the video, so that nobody watches one for a purchase whose currency part they
    // cannot pay.
    if (!CanAfford(*offer)) {
        context->SetFailed(OfferPurchaseFailureReason::InsufficientFunds);
        return resultCallback(context);
    }
    // A second request fails by itself and leaves the running purchase untouched.
    if (IsPurchaseRunning()) {
        context->SetFailed(OfferPurchaseFailureReason::ExistingPurchasePending);
    } else if (context->LocationID().empty()) {
        // Without a location the video's completion could never be matched to the purchase, and would pay nothing.
        context->SetFailed(OfferPurchaseFailureReason::Unknown);
    } else {
        // Both are set before the video is asked for, because the signal handlers match against
        // them and ignore signals while no purchase is running.
        _currentLocationID = context->LocationID();
        _currentOffer = {offer, context};
        if (!TryToShowAd(context) || context->HasFailed()) CleanupPurchase();
    }
    // Reports the start, not the grant: with a video showing, the context is normally still
    // Pending here.
    resultCallback(context);
}

bool ABaseAdvertOfferHandler::TryToShowAd(const Ref<PurchaseContext>& context) {
    if (!_adsManager) _adsManager = AGame::TryGetService<IAds>();
    if (_adsManager) {
        // A video closed without completing leaves its listener attached, so the old one is
        // removed first to keep a single subscription.
        _adsManager->OnRewardedVideoCompletedSignal.RemoveListener(this, &ABaseAdvertOfferHandler::OnVideoCompleted);
        _adsManager->OnRewardedVideoCompletedSignal.AddListener(this, &ABaseAdvertOfferHandler::OnVideoCompleted);
        if (_adsManager->ShowRewardedVideoIfReady(context->LocationID())) {
            context->SetState(PurchaseState::Pending);
            return true;
        }
        _adsManager->OnRewardedVideoCompletedSignal.RemoveListener(this, &ABaseAdvertOfferHandler::OnVideoCompleted);
    }
    context->SetFailed(OfferPurchaseFailureReason::VideoNotLoaded);
    return false;
}

// Serves one video and then unsubscribes. A completion for another location pays nothing and
// leaves the running purchase in its slot.
void ABaseAdvertOfferHandler::OnVideoCompleted(const std::string& locationID, const Ref<IAdInfo>&) {
    if (_adsManager)
        _adsManager->OnRewardedVideoCompletedSignal.RemoveListener(this, &ABaseAdvertOfferHandler::OnVideoCompleted);
    if (locationID.empty() || !IsPurchaseRunning()) return;
    if (locationID == _currentLocationID) return InvokeOfferPurchased();
    Debug::LogErrorFormat("Advert location IDs dont match! current {}, received: {}", _currentLocationID, locationID);
    InvokeStateChanged();
}

void ABaseAdvertOfferHandler::InvokeOfferPurchased() {
    if (!IsPurchaseRunning()) return;
    // A copy, because CleanupPurchase empties _currentOffer while the offer and context are still
    // needed here and in the claim's callback.
    const OfferData purchase = _currentOffer;
    const IBaseOffer& offer = *purchase.OfferDefinition();
    const int advertCount = offer.GetPricingData().AdvertCount();
    const Weak<IOfferAdWatchedCache> watched =
        OfferGlobalData::HasInstance() ? OfferGlobalData::Instance()->OfferAdWatchedCache() : nullptr;
    if (advertCount > 1) {
        if (watched) {
            watched->IncrementWatchedCount(offer.OfferID());
            // With 3 videos needed and 1 watched, this one makes 2 and the purchase waits; the
            // next makes 3 and goes on to the claim. A count kept at 3 for lack of funds becomes 4
            // and passes as well.
            if (watched->GetWatchedCount(offer.OfferID()) < advertCount) return InvokeStateChanged();
        } else {
            Debug::LogErrorFormat("[{}] '{}' needs {} videos, but no advert-watched cache is set; granting it now",
                                  LogName(), offer.OfferID(), advertCount);
        }
    }
    // The balance may have dropped while the videos ran. The count stays, so the next video finishes the purchase.
    if (!CanAfford(offer)) {
        purchase.Context()->SetFailed(OfferPurchaseFailureReason::InsufficientFunds);
        return CleanupPurchase();
    }
    if (advertCount > 1 && watched) watched->ResetWatchedCount(offer.OfferID());
    const PurchaseCallback continuation(
        this, [this, purchase](const Ref<PurchaseContext>& claimed) { OnClaimed(purchase, claimed); });
    TryClaimReward(purchase.OfferDefinition(), purchase.Context(), continuation);
}

// The currency is spent after the claim has succeeded, so a failed or null claim costs none.
void ABaseAdvertOfferHandler::OnClaimed(const OfferData& purchase, const Ref<PurchaseContext>& claimed) {
    if (claimed && !claimed->HasFailed()) {
        if (purchase.OfferDefinition()->GetPricingType() == PricingType::AdvertVirtualCurrency)
            TrySpendPrices(*purchase.OfferDefinition());
        InvokeOfferPurchased(purchase.OfferDefinition(), purchase.Context());
    }
    // The closing video may have cleared the slot already and a newer purchase taken it, which
    // must not be wiped.
    if (_currentOffer.Context() == purchase.Context()) CleanupPurchase();
}

void ABaseAdvertOfferHandler::OnVideoVisibilityChanged(const std::string& locationID, bool visible) {
    if (visible || !IsPurchaseRunning() || locationID != _currentLocationID) return;
    // The delay leaves room for a completion that arrives after the close: with a delay of 1, one
    // arriving 0.5 seconds later still finds its purchase. Without a delay it would find the slot
    // empty and be ignored.
    if (_OnCloseDispatchDelay <= 0) return CleanupPurchase();
    // Real seconds: the game's clock may be stopped under the video. Only the purchase whose video closed is
    // cleared; a newer one has a video of its own.
    ComponentExtensions::InvokeAfterTimeRealtime(
        *this,
        [this, closed = _currentOffer.Context()] {
            if (_currentOffer.Context() == closed) CleanupPurchase();
        },
        _OnCloseDispatchDelay);
}

// The signal names no location, so whichever purchase is running is cleared.
void ABaseAdvertOfferHandler::OnVideoFailedToDisplay() {
    CleanupPurchase();
}

// Empties the slot before telling listeners, so that they see the handler free again. Watched
// counts are kept for the next attempt.
void ABaseAdvertOfferHandler::CleanupPurchase() {
    _currentOffer = {};
    _currentLocationID.clear();
    InvokeStateChanged();
}

// A price of videos alone is always affordable; the balance matters just for the mixed kind.
bool ABaseAdvertOfferHandler::CanAfford(const IBaseOffer& offer) {
    return offer.GetPricingType() != PricingType::AdvertVirtualCurrency || CanAffordPrices(offer);
}

}  // namespace Korrin
