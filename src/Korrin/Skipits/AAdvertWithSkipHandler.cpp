/*
 * Decides how a running offer purchase gets its next video: by showing it, by spending a skip-it
 * in its place, or by asking the player which. TryToShowAd takes that choice from the skip-it
 * service, and both a direct skip and a skip chosen in the bubble end in PayWithSkipit. The
 * service is looked up in Initialize and held weakly, so without it the handler behaves as its
 * base does. A bubble answers later than it was asked, so the context travels with the question
 * and is compared with the running purchase before anything is paid.
 */
#include "Korrin/Skipits/AAdvertWithSkipHandler.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"

namespace Korrin {

REFLECT(ABaseAdvertWithSkipHandler, ABaseAdvertOfferHandler) {}

void ABaseAdvertWithSkipHandler::Initialize() {
    ABaseAdvertOfferHandler::Initialize();
    _skipitsManager = AGame::TryGetService<SkipitsManager>();
    if (_skipitsManager)
        _skipitsManager->OnSkipStateChangedChanged.AddListener(this, &ABaseAdvertWithSkipHandler::InvokeStateChanged);
}

void ABaseAdvertWithSkipHandler::Disable() {
    ABaseAdvertOfferHandler::Disable();
    if (_skipitsManager)
        _skipitsManager->OnSkipStateChangedChanged.RemoveListener(this,
                                                                  &ABaseAdvertWithSkipHandler::InvokeStateChanged);
}

void ABaseAdvertWithSkipHandler::PopulateDependencies(TypeSet& dependencies) const {
    ABaseAdvertOfferHandler::PopulateDependencies(dependencies);
    dependencies.Add<SkipitsManager>();
}

bool ABaseAdvertWithSkipHandler::TryToShowAd(const Ref<PurchaseContext>& context) {
    if (!_skipitsManager) return ABaseAdvertOfferHandler::TryToShowAd(context);
    switch (_skipitsManager->CurrentSkipAvailable()) {
        case VideoWithSkipType::VideoOrSkip:
            // The callback keeps its own reference to the context, because the answer must later
            // be matched with the purchase that asked.
            _skipitsManager->ShowInfoBubbleWithSkipOption(BubbleTarget(*context))
                ->Then(this,
                       [this, context](SkipitsBubbleController::Result result) { OnBubbleAnswer(context, result); });
            context->SetState(PurchaseState::Pending);
            return true;
        case VideoWithSkipType::Skip: return PayWithSkipit(context);
        case VideoWithSkipType::Video:
        case VideoWithSkipType::Disabled: return ABaseAdvertOfferHandler::TryToShowAd(context);
    }
    return false;
}

SceneObject* ABaseAdvertWithSkipHandler::BubbleTarget(const PurchaseContext& context) const {
    // A display that is not a component gives no target, and the service answers Nothing for a
    // null one.
    auto* display = Cast<Component>(context.OfferDisplay().AsObject());
    return display ? &display->Owner() : nullptr;
}

// The video about to be paid for is counted in. With 3 adverts and 1 watched, 1 + 1 is below 3 and
// more must follow; with 2 watched, 2 + 1 reaches 3. Without the global data or its cache the
// answer is true, which makes PayWithSkipit check the claim rather than pass over it.
bool ABaseAdvertWithSkipHandler::IsLastVideo() const {
    const IBaseOffer& offer = *CurrentPurchase().OfferDefinition();
    const int advertCount = offer.GetPricingData().AdvertCount();
    if (advertCount <= 1 || !OfferGlobalData::HasInstance()) return true;
    const Weak<IOfferAdWatchedCache> watched = OfferGlobalData::Instance()->OfferAdWatchedCache();
    return !watched || watched->GetWatchedCount(offer.OfferID()) + 1 >= advertCount;
}

bool ABaseAdvertWithSkipHandler::PayWithSkipit(const Ref<PurchaseContext>& context) {
    // IsRunning has to come first, since the other two tests read the current purchase and not the
    // context that was passed in.
    if (IsRunning(context) && IsLastVideo() && !CanClaimReward(*CurrentPurchase().OfferDefinition())) {
        context->SetFailed(OfferPurchaseFailureReason::ClaimingRewardFailed);
        return false;
    }
    if (!_skipitsManager || !_skipitsManager->TryToSpendSkipit(1)) {
        context->SetFailed(OfferPurchaseFailureReason::InsufficientFunds);
        return false;
    }
    context->SetState(PurchaseState::Success);
    InvokeOfferPurchased();
    // A skip that leaves videos to go has no video whose closing would end the purchase, so it ends here.
    if (IsRunning(context)) CleanupPurchase();
    return true;
}

void ABaseAdvertWithSkipHandler::OnBubbleAnswer(const Ref<PurchaseContext>& context,
                                                SkipitsBubbleController::Result result) {
    // While the bubble asked, the purchase may have been ended, by a video failing elsewhere for one.
    if (!IsRunning(context)) return;
    switch (result) {
        case SkipitsBubbleController::Result::Skip: PayWithSkipit(context); break;
        case SkipitsBubbleController::Result::Video:
            // A video that has started keeps the purchase running, so this path must leave without
            // the cleanup below.
            if (ABaseAdvertOfferHandler::TryToShowAd(context)) return;
            break;
        case SkipitsBubbleController::Result::Nothing: break;
    }
    // A skip that succeeded has already ended the purchase. What is still running here is a
    // refused skip, a video that did not start, or no choice at all.
    if (IsRunning(context)) CleanupPurchase();
}

}  // namespace Korrin
