/*
 * Pays out offers by their kind of price. The handlers built on WithOfferClaim share one claim
 * step that hands over to OfferUtility, while AdvertWithSkipOfferHandler runs a purchase of its
 * own. There a purchase passes the base check, then OnChecked shows a video or spends a skip-it,
 * and both ways lead to OnVideoCompleted, which counts, claims and raises the purchased signal.
 * Begin must run before either payment, because completions are matched against the location it
 * stores; CleanupPurchase clears that location and the offer together.
 */
#include "Entities/Economy/OfferHandlers.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferUtility.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"

namespace Entities {

REFLECT(FreeCurrencyOfferHandler, AOfferHandler<>) {}
REFLECT(VariableOfferHandler, AOfferHandler<>) {}
REFLECT(VirtualCurrencyOfferHandler, AOfferHandler<>) {}
REFLECT(AdvertOfferHandler, ABaseAdvertOfferHandler) {}
REFLECT(AdvertWithSkipOfferHandler, AOfferHandler<>) {
    // Zero is allowed: the purchase then ends as soon as its video closes, and a completion that
    // comes after the close finds nothing to pay.
    FIELD(_OnCloseDispatchDelay).Min(0);
}
REFLECT(RealCurrencyOfferHandler, ABaseRealCurrencyOfferHandler) {}

template <class Base>
void WithOfferClaim<Base>::ClaimOffer(IOffer& offer, const Ref<PurchaseContext>& context,
                                      const PurchaseCallback& onClaimed) {
    OfferUtility::TryClaimReward(offer, context, onClaimed);
}

// The body of ClaimOffer is visible only in this file, so each base that WithOfferClaim is mixed
// into needs its line here; without it the handler compiles but does not link.
template class WithOfferClaim<AFreeCurrencyOfferHandler<IOffer>>;
template class WithOfferClaim<AVariableOfferHandler<IOffer>>;
template class WithOfferClaim<AVirtualCurrencyOfferHandler<IOffer>>;
template class WithOfferClaim<AAdvertOfferHandler<IOffer>>;

namespace {

// An offer that is not an IOffer cannot be claimed: the pointer cast gives null and the answer is
// false.
bool CanClaimOfferReward(IBaseOffer& offer) {
    IOffer* typed = dynamic_cast<IOffer*>(&offer);
    return typed && OfferUtility::CanClaimReward(*typed);
}

}  // namespace

// ---- Advert offers that a skip-it may pay for

void AdvertWithSkipOfferHandler::Initialize() {
    AOfferHandler<>::Initialize();
    _adsManager = AGame::TryGetService<IAds>();
    // Without an ad service the handler still works for skip-its, and TryShowAdvert fails with
    // VideoNotLoaded.
    if (_adsManager) {
        _adsManager->OnRewardedVideoAvailabilityChangeSignal.AddListener(
            this, &AdvertWithSkipOfferHandler::OnAvailabilityChanged);
        _adsManager->OnRewardedVideoCompletedSignal.AddListener(this, &AdvertWithSkipOfferHandler::OnVideoCompleted);
        _adsManager->OnRewardedVideoVisibleChangeSignal.AddListener(
            this, &AdvertWithSkipOfferHandler::OnVideoVisibilityChanged);
        _adsManager->OnRewardedVideoFailedToDisplaySignal.AddListener(
            this, &AdvertWithSkipOfferHandler::OnVideoFailedToDisplay);
    }
    _skipitsManager = AGame::TryGetService<SkipitsManager>();
    if (_skipitsManager)
        _skipitsManager->OnSkipStateChangedChanged.AddListener(this, &AdvertWithSkipOfferHandler::InvokeStateChanged);
}

void AdvertWithSkipOfferHandler::Disable() {
    AOfferHandler<>::Disable();
    // Mirrors Initialize: a listener added there must be removed here with the same method.
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnRewardedVideoAvailabilityChangeSignal.RemoveListener(this,
                                                                    &AdvertWithSkipOfferHandler::OnAvailabilityChanged);
        ads->OnRewardedVideoCompletedSignal.RemoveListener(this, &AdvertWithSkipOfferHandler::OnVideoCompleted);
        ads->OnRewardedVideoVisibleChangeSignal.RemoveListener(this,
                                                               &AdvertWithSkipOfferHandler::OnVideoVisibilityChanged);
        ads->OnRewardedVideoFailedToDisplaySignal.RemoveListener(this,
                                                                 &AdvertWithSkipOfferHandler::OnVideoFailedToDisplay);
    }
    if (_skipitsManager)
        _skipitsManager->OnSkipStateChangedChanged.RemoveListener(this,
                                                                  &AdvertWithSkipOfferHandler::InvokeStateChanged);
}

void AdvertWithSkipOfferHandler::PopulateDependencies(TypeSet& dependencies) const {
    AOfferHandler<>::PopulateDependencies(dependencies);
    // The two services that Initialize looks up.
    dependencies.Add<IAds, SkipitsManager>();
}

void AdvertWithSkipOfferHandler::TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                                                const PurchaseCallback& onClaimed) {
    if (const Ref<IOffer> typed = TryCastOffer(offer)) {
        // A refused claim answers with a null context, while a wrong kind of offer answers below
        // with a failed one. Callers have to test for both, as OnVideoCompleted does.
        OfferUtility::TryClaimReward(*typed, context, onClaimed);
        return;
    }
    context->SetFailed(OfferPurchaseFailureReason::InvalidOfferType);
    onClaimed(context);
}

void AdvertWithSkipOfferHandler::TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                                                  const PurchaseCallback& resultCallback) {
    // The context is moved into the base check, so the lambda goes on with the one it is handed
    // back. It holds the offer and the callback by value, which keeps them valid however late the
    // check answers.
    AOfferHandler<>::TryPurchaseOffer(
        offer, std::move(context),
        PurchaseCallback(this, [this, offer, resultCallback](const Ref<PurchaseContext>& checked) {
            OnChecked(offer, checked, resultCallback);
        }));
}

void AdvertWithSkipOfferHandler::OnChecked(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                                           const PurchaseCallback& resultCallback) {
    if (context->HasFailed()) return resultCallback(context);
    // Must be tested before Begin, which would overwrite the running purchase and leave its
    // completion with the wrong offer or location.
    if (IsPurchaseRunning()) {
        context->SetFailed(OfferPurchaseFailureReason::ExistingPurchasePending);
    } else if (context->LocationID().empty()) {
        // Without a location no completion could be matched to the purchase: the video, or the skip-it, would pay
        // for nothing.
        context->SetFailed(OfferPurchaseFailureReason::Unknown);
    } else if (PaysWithSkipit(*offer)) {
        // Paid and granted within this call; the purchased signal tells of it.
        if (TryPayWithSkipit(offer, context)) return;
    } else {
        // The returned flag is not needed here: the context already holds Success or the reason
        // for the failure, and the caller is told either way.
        TryShowAdvert(offer, context);
    }
    resultCallback(context);
}

// Only the choice of Video rules a skip-it out. NoOverride and Skip both go by what the player
// holds, so Skip without a skip-it still leads to the video.
bool AdvertWithSkipOfferHandler::PaysWithSkipit(const IBaseOffer& offer) const {
    const auto* typed = dynamic_cast<const IOffer*>(&offer);
    if (typed && typed->GetAdSkipOverride() == AdSkipOverride::Video) return false;
    return _skipitsManager && _skipitsManager->HasEnoughCurrency();
}

bool AdvertWithSkipOfferHandler::TryShowAdvert(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    // Begun before the video is asked for, so that a signal raised during that call already finds
    // its purchase. A refusal takes it back.
    Begin(offer, context);
    if (!_adsManager || !_adsManager->ShowRewardedVideoIfReady(context->LocationID())) {
        CleanupPurchase();
        context->SetFailed(OfferPurchaseFailureReason::VideoNotLoaded);
        return false;
    }
    context->SetState(PurchaseState::Success);
    return true;
}

bool AdvertWithSkipOfferHandler::TryPayWithSkipit(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    // IsLastVideo reads the offer stored here, and OnVideoCompleted ignores a completion while
    // nothing is running.
    Begin(offer, context);
    // A refused claim does not give a skip-it back, so one that would complete the purchase is spent only on a
    // reward that can be paid.
    if (IsLastVideo() && !CanClaimOfferReward(*offer)) {
        CleanupPurchase();
        context->SetFailed(OfferPurchaseFailureReason::ClaimingRewardFailed);
        return false;
    }
    // Spending comes after the claim check, so a reward known to be unclaimable costs no skip-it.
    if (!_skipitsManager || !_skipitsManager->TryToSpendSkipit(1)) {
        CleanupPurchase();
        context->SetFailed(OfferPurchaseFailureReason::InsufficientFunds);
        return false;
    }
    // Set before the completion, so that listeners to the purchase see a successful context and a
    // failure set by the claim is not overwritten.
    context->SetState(PurchaseState::Success);
    // A skip-it takes the path of a watched video and counts as one. With three adverts asked for
    // and one watched, it makes two and grants nothing yet.
    OnVideoCompleted(context->LocationID(), nullptr);
    // A skip that leaves videos to go has no video whose closing would end the purchase, so it ends here.
    if (IsPurchaseRunning() && _currentOffer.Context() == context) CleanupPurchase();
    return true;
}

// Call only after Begin, since the stored offer is read without a check. The count does not yet
// include the video being paid for: with three adverts and two watched, 2 + 1 reaches 3 and this
// is the last; with one watched it is not.
bool AdvertWithSkipOfferHandler::IsLastVideo() const {
    const IBaseOffer& offer = *_currentOffer.OfferDefinition();
    const int advertCount = offer.GetPricingData().AdvertCount();
    // These cases must agree with OnVideoCompleted, which claims without counting when one advert
    // is enough or there is no place to count. Otherwise a skip-it could complete a purchase whose
    // reward was not checked first.
    if (advertCount <= 1 || !OfferGlobalData::HasInstance()) return true;
    const Weak<IOfferAdWatchedCache> watched = OfferGlobalData::Instance()->OfferAdWatchedCache();
    return !watched || watched->GetWatchedCount(offer.OfferID()) + 1 >= advertCount;
}

void AdvertWithSkipOfferHandler::OnVideoCompleted(const std::string& locationID, const Ref<IAdInfo>&) {
    if (!IsPurchaseRunning() || locationID.empty()) return;
    // A completion for another location neither counts nor pays, and the running purchase stays as
    // it is.
    if (locationID != _currentLocationID) {
        Debug::LogErrorFormat("Advert location IDs dont match! current {}, received: {}", _currentLocationID,
                              locationID);
        return InvokeStateChanged();
    }
    // A copy, because CleanupPurchase empties _currentOffer while the claim callback still needs
    // the offer and context.
    const OfferData purchase = _currentOffer;
    const IBaseOffer& offer = *purchase.OfferDefinition();
    const int advertCount = offer.GetPricingData().AdvertCount();
    if (advertCount > 1 && OfferGlobalData::HasInstance()) {
        if (const Weak<IOfferAdWatchedCache> watched = OfferGlobalData::Instance()->OfferAdWatchedCache()) {
            // The purchase ends when the video closes, and the next one goes on counting.
            watched->IncrementWatchedCount(offer.OfferID());
            // The video just finished is already counted. For three adverts the first two
            // completions give 1 and 2 and stop here; the third gives 3 and goes on to the claim.
            if (watched->GetWatchedCount(offer.OfferID()) < advertCount) return InvokeStateChanged();
            // The next purchase of this offer counts from the start again.
            watched->ResetWatchedCount(offer.OfferID());
        }
    }
    TryClaimReward(purchase.OfferDefinition(), purchase.Context(),
                   PurchaseCallback(this, [this, purchase](const Ref<PurchaseContext>& claimed) {
                       // A claim step that refused the offer's kind answers with the failed context.
                       if (claimed && !claimed->HasFailed())
                           InvokeOfferPurchased(purchase.OfferDefinition(), purchase.Context());
                       // Runs after a refused claim too. Coming after the purchased signal, it
                       // leaves the handler busy while listeners are told, so a purchase started
                       // from one of them is refused as pending.
                       CleanupPurchase();
                   }));
}

void AdvertWithSkipOfferHandler::OnVideoVisibilityChanged(const std::string& locationID, bool visible) {
    // After a completion that was claimed at once the location is already cleared, so the close
    // that follows is ignored here.
    if (visible || !IsPurchaseRunning() || locationID != _currentLocationID) return;
    if (_OnCloseDispatchDelay <= 0) return CleanupPurchase();
    // A completion that arrives just after the close still finds its purchase. Only the purchase whose video closed
    // is cleared; a newer one has a video of its own.
    ComponentExtensions::InvokeAfterTime(
        *this,
        [this, closed = _currentOffer.Context()] {
            // With a delay of 0.5, a completion 0.3 seconds after the close is claimed and clears
            // the purchase; at 0.5 the contexts differ and nothing more happens. Without a
            // completion they still match, and the purchase ends unpaid.
            if (_currentOffer.Context() == closed) CleanupPurchase();
        },
        _OnCloseDispatchDelay);
}

// The signal names no location, so whatever purchase is running is dropped without a grant.
void AdvertWithSkipOfferHandler::OnVideoFailedToDisplay() {
    CleanupPurchase();
}

// The location must not be empty, because IsPurchaseRunning goes by it alone; OnChecked turns such
// contexts away first.
void AdvertWithSkipOfferHandler::Begin(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    _currentLocationID = context->LocationID();
    _currentOffer = {offer, context};
}

// Both fields are cleared before the state change is announced, so a listener that asks finds the
// handler free. With nothing running, only the announcement is left.
void AdvertWithSkipOfferHandler::CleanupPurchase() {
    _currentOffer = {};
    _currentLocationID.clear();
    InvokeStateChanged();
}

// The same test that a skip-it passes before it is spent on the last video.
bool RealCurrencyOfferHandler::CanClaimReward(IBaseOffer& offer) const {
    return CanClaimOfferReward(offer);
}

}  // namespace Entities
