/*
 * Sells offers through the platform store and grants what the store delivers. The handler notes
 * each started purchase in a map keyed by product ID, and drops it when the start is refused, the
 * store reports a failure, or the purchase has been claimed. The listener does the granting: it
 * finds the offer for a delivered product, applies it, and answers Complete once that has worked,
 * or Pending to leave the purchase with the store. The handler raises OfferPurchased on the
 * purchasing service's claim event, not when the caller gets its answer.
 */
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Korrin {

REFLECT(ABaseRealCurrencyOfferHandler, AOfferHandler<>) {}

REFLECT(ABaseOfferCollectionPurchaseListener, APurchaseListener) {}

void ABaseRealCurrencyOfferHandler::Initialize() {
    AOfferHandler<>::Initialize();
    // Removes listeners left from an earlier call, so that a repeated Initialize does not make one
    // store event count twice.
    Unsubscribe();
    _purchasingManager = AGame::TryGetService<IPurchasingManager>();
    if (!_purchasingManager) return;
    _purchasingManager->OnPurchaseClaimedEvent.AddListener(this, &ABaseRealCurrencyOfferHandler::OnPurchaseClaimed);
    _purchasingManager->OnPurchaseResultEvent.AddListener(this, &ABaseRealCurrencyOfferHandler::OnPurchaseResult);
    _purchasingManager->OnStateChange.AddListener(this, &ABaseRealCurrencyOfferHandler::InvokeStateChanged);
}

void ABaseRealCurrencyOfferHandler::OnDestroy() {
    // Runs before the base teardown, so that no store event reaches a handler that is partly torn
    // down.
    Unsubscribe();
    AOfferHandler<>::OnDestroy();
}

void ABaseRealCurrencyOfferHandler::Unsubscribe() {
    // The handler can outlive the game object; without an instance there is no service to ask, and
    // nothing to unsubscribe from.
    _purchasingManager = AGame::HasInstance() ? AGame::TryGetService<IPurchasingManager>() : nullptr;
    if (!_purchasingManager) return;
    _purchasingManager->OnPurchaseClaimedEvent.RemoveListener(this, &ABaseRealCurrencyOfferHandler::OnPurchaseClaimed);
    _purchasingManager->OnPurchaseResultEvent.RemoveListener(this, &ABaseRealCurrencyOfferHandler::OnPurchaseResult);
    _purchasingManager->OnStateChange.RemoveListener(this, &ABaseRealCurrencyOfferHandler::InvokeStateChanged);
}

bool ABaseRealCurrencyOfferHandler::IsCompatibleWith(const IBaseOffer* offer) const {
    return IsPricedAs(offer, PricingType::RealCurrency);
}

void ABaseRealCurrencyOfferHandler::TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                                                     const PurchaseCallback& resultCallback) {
    // Calls the base version by its qualified name for its check alone; an unqualified call would
    // come back to this override.
    AOfferHandler<>::TryPurchaseOffer(
        offer, std::move(context),
        PurchaseCallback(this, [this, offer, resultCallback](const Ref<PurchaseContext>& checked) {
            OnChecked(offer, checked, resultCallback);
        }));
}

void ABaseRealCurrencyOfferHandler::OnChecked(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                                              const PurchaseCallback& resultCallback) {
    // A null offer ends here as a failed context, which makes the dereferences below valid.
    if (context->HasFailed()) return resultCallback(context);
    const std::string productID = offer->GetProductID().ID();
    // Asked before the purchase is noted and the store is called, so a refusal leaves no entry
    // behind.
    if (!CanClaimReward(*offer)) {
        Debug::LogWarningFormat("[{}] '{}' is not sold: its reward cannot be granted now", LogName(), offer->OfferID());
        context->SetFailed(OfferPurchaseFailureReason::ClaimingRewardFailed);
        return resultCallback(context);
    }
    // The key is the product, not the offer: two offers sold as the same product block each other
    // until the first one ends. The entry of the first stays untouched.
    if (_ongoingPurchases.contains(productID)) {
        context->SetFailed(OfferPurchaseFailureReason::ExistingPurchasePending);
        return resultCallback(context);
    }
    // Noted before the store is asked, so that a claim or failure reported from within
    // InitiatePurchase already finds the entry.
    _ongoingPurchases[productID] = {offer, context};
    if (!_purchasingManager) _purchasingManager = AGame::TryGetService<IPurchasingManager>();
    if (_purchasingManager && _purchasingManager->InitiatePurchase(ProductID(productID))) {
        context->SetState(PurchaseState::Success);
    } else {
        // Without this, the next attempt at the product would be refused with
        // ExistingPurchasePending.
        _ongoingPurchases.erase(productID);
        context->SetFailed(OfferPurchaseFailureReason::Unknown);
    }
    resultCallback(context);
}

Ref<IBaseOffer> ABaseRealCurrencyOfferHandler::TryGetOngoingPurchase(const std::string& productID) const {
    const auto found = _ongoingPurchases.find(productID);
    return found == _ongoingPurchases.end() ? nullptr : found->second.OfferDefinition();
}

void ABaseRealCurrencyOfferHandler::OnPurchaseClaimed(const Ref<StoreProduct>& product) {
    // Without a product there is no purchase to look up, but displays are still told to refresh.
    if (!product) return InvokeStateChanged();
    if (const auto found = _ongoingPurchases.find(product->ID); found != _ongoingPurchases.end()) {
        // A copy, because a listener may cause the entry to be erased while the signal is still
        // being dispatched.
        const OfferData purchase = found->second;
        purchase.Context()->SetProduct(product);
        // Its listeners still find the purchase under way, so a new one of that product waits until they have run;
        // it ends however they end.
        const ScopeExit ended([this, &product] { _ongoingPurchases.erase(product->ID); });
        InvokeOfferPurchased(purchase.OfferDefinition(), purchase.Context());
    } else if (const Ref<IBaseOffer> offer = TryGetOfferByProductID(product->ID)) {
        // Restored purchases, and those that an earlier session started, were paid for all the same.
        const Ref<PurchaseContext> context = New<PurchaseContext>("");
        context->SetProduct(product);
        InvokeOfferPurchased(offer, context);
    }
    // The entry has been erased by the end of the block above, so displays refresh when the
    // product can be bought again.
    InvokeStateChanged();
}

Ref<IBaseOffer> ABaseRealCurrencyOfferHandler::TryGetOfferByProductID(const std::string& productID) {
    const Weak<OfferDefinitionsTranslator> translator = OfferDefinitionsTranslator::Instance();
    return translator ? translator->TryGetOfferByProductID(productID) : nullptr;
}

void ABaseRealCurrencyOfferHandler::OnPurchaseResult(const Ref<StoreProduct>& product, bool successful, bool,
                                                     PurchaseFailureReason) {
    // A successful result leaves the entry in place, because OnPurchaseClaimed still needs its
    // offer and context.
    if (successful || !product) return;
    // Frees the product for another attempt; for a product that has no entry this does nothing.
    _ongoingPurchases.erase(product->ID);
    InvokeStateChanged();
}

Weak<OfferDefinitionsTranslator> ABaseOfferCollectionPurchaseListener::Translator() {
    return OfferDefinitionsTranslator::Instance();
}

std::string ABaseOfferCollectionPurchaseListener::LogName() const {
    return ShortTypeName(typeid(*this));
}

// Matches products of any provider, whatever the kind of offer. The kind is tested later, when
// ProcessPurchase looks for the offer.
bool ABaseOfferCollectionPurchaseListener::IsListeningToId(const std::string& id) const {
    const Weak<OfferDefinitionsTranslator> translator = Translator();
    if (!translator) return false;
    for (const Ref<ABaseOfferDefinitionProvider<>>& provider : translator->Providers()) {
        if (provider->ContainsProduct(id)) return true;
    }
    return false;
}

PurchaseProcessingResult ABaseOfferCollectionPurchaseListener::ProcessPurchase(const Ref<StoreProduct>& product) {
    const std::string id = product ? product->ID : std::string();
    Ref<IBaseOffer> offer = TryGetPurchase(id);
    if (!offer) {
        LogWarning(fmt::format("[{}] Product '{}' does not have a valid offer instance", LogName(), id));
        return PurchaseProcessingResult::Pending;
    }
    const Weak<IOfferInstanceCache> cache =
        OfferGlobalData::HasInstance() ? OfferGlobalData::Instance()->OfferInstanceCache() : nullptr;
    const Ref<IBaseOfferInstance> cached = cache ? cache->TryGetInstance(offer->OfferID()) : nullptr;
    // The kind is tested again because the cache is searched by offer ID alone, and the typed
    // listener casts what it gets: an instance of another kind would reach ApplyPurchase as null.
    if (cached && IsOfKind(*cached)) {
        offer = cached;
    } else {
        // A miss in the cache does not stop the grant; the offer found above is applied instead.
        Log(fmt::format("[{}] Product '{}' does not have a valid offer instance in cache", LogName(), id));
    }
    // The grant comes before Complete, so a reward that could not be applied leaves the purchase
    // with the store and OnProductClaimed uncalled.
    if (!ApplyPurchase(offer)) return PurchaseProcessingResult::Pending;
    OnProductClaimed(product);
    return PurchaseProcessingResult::Complete;
}

Ref<IBaseOffer> ABaseOfferCollectionPurchaseListener::TryGetPurchase(const std::string& productID) const {
    const Weak<OfferManager> manager = AGame::TryGetService<OfferManager>();
    if (!manager) {
        LogWarning(fmt::format("[{}] Unable to find OfferManager", LogName()));
        return nullptr;
    }
    const OfferFilter ofKind = [this](const IBaseOffer& candidate) { return IsOfKind(candidate); };
    // The ongoing purchase goes first because it names the very offer the player chose; several
    // offers may share a product. The providers are the fallback for a delivery with no purchase
    // under way. Both searches use the same filter, so an offer of another kind is passed over.
    Ref<IBaseOffer> offer = manager->TryGetOngoingOfferPurchase(productID, ofKind);
    if (!offer) {
        if (const Weak<OfferDefinitionsTranslator> translator = Translator())
            offer = translator->TryGetOfferByProductID(productID, ofKind);
    }
    if (!offer)
        LogWarning(fmt::format("[{}] Unable to retrieve ongoing offer purchase for '{}'", LogName(), productID));
    return offer;
}

}  // namespace Korrin
