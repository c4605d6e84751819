/*
 * Supplies two requirements on offers, a modifier that changes only displayed amounts, and a task
 * that asks the store to restore purchases. The requirements store no result: GetValue works it
 * out from the managers on every call, and their listeners merely announce that it may have
 * changed. RegisterListeners and UnregisterListeners have to be paired, as each removal mirrors
 * one registration.
 */
#include "Entities/Economy/Purchases/PurchaseRequirements.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Purchasing/IPurchasingManager.h"

namespace Entities {

REFLECT(OfferPurchasedRequirement, ABoolRequirement) {
    type.Shorthand("Offer");
    FIELD(_Offer).Json("offer").Required();
}

REFLECT(OfferAffordableRequirement, ABoolRequirement) {
    type.Shorthand("Offer");
    FIELD(_Offer).Required();
}

REFLECT(FakeRewardMultiplierModifier, ARewardModifier) {
    FIELD(_Multiplier).Json("Mult");
}

REFLECT(TryToApplyPurchasesTask, AQueueableTask) {}

// Goes through a callback, so the requirement connects even if the offer manager arrives later.
void OfferPurchasedRequirement::RegisterListeners() {
    AGame::AddOnServiceCallback<OfferManager>({this, &OfferPurchasedRequirement::OnServiceReady});
}

void OfferPurchasedRequirement::OnServiceReady(Weak<OfferManager> offers) {
    if (!offers) return;
    offers->OfferPurchased.AddListener(this, &OfferPurchasedRequirement::OnOfferPurchased);
    // GetValue is false while there is no manager, so its arrival alone can change the answer.
    DispatchStateChanged();
}

void OfferPurchasedRequirement::UnregisterListeners() {
    if (!AGame::HasInstance()) return;
    // The callback has to go as well as the listener, or a manager arriving later would subscribe
    // this requirement again.
    AGame::RemoveOnServiceCallback<OfferManager>({this, &OfferPurchasedRequirement::OnServiceReady});
    if (const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>())
        offers->OfferPurchased.RemoveListener(this, &OfferPurchasedRequirement::OnOfferPurchased);
}

void OfferPurchasedRequirement::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
    // Purchases of unrelated offers are filtered out, so they cause no needless re-evaluation.
    if (offer && _Offer && _Offer->ContainsOffer(offer->OfferID())) DispatchStateChanged();
}

bool OfferPurchasedRequirement::GetValue() const {
    // Purchases are looked up in a LocalOfferManager; with any other manager, or none, the
    // requirement does not hold.
    const auto* local = dynamic_cast<const LocalOfferManager*>(AGame::TryGetService<OfferManager>().Get());
    return local && _Offer && local->IsOfferPurchased(_Offer->OfferID(), false);
}

bool FakeRewardMultiplierModifier::TryModifyDisplayValue(int& baseValue) const {
    // A multiplier of 1.5 turns 5 into 7 and -5 into -7. The base class then receives the
    // multiplied value.
    baseValue = Math::TruncateToInt(_Multiplier * baseValue);
    return ARewardModifier::TryModifyDisplayValue(baseValue);
}

Task<> TryToApplyPurchasesTask::Execute(CancellationToken) {
    // Nothing is awaited, so the task ends once the request has been made. Without a manager it
    // ends without doing anything.
    if (const Weak<IPurchasingManager> purchasing = AGame::TryGetService<IPurchasingManager>())
        purchasing->RestoreTransactions();
    co_return;
}

}  // namespace Entities

namespace Entities {

bool OfferAffordableRequirement::GetValue() const {
    const Ref<IBaseOffer> offer = _Offer ? _Offer->GetCurrentBaseOffer() : nullptr;
    if (!offer) return false;
    // Only the plain currency type is checked against the wallet; advert currency passes here like
    // money does.
    if (offer->GetPricingType() != PricingType::VirtualCurrency) return true;
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    // A missing currency manager means not affordable, the opposite of CanAfford in the offer
    // views.
    return currencies && currencies->HasEnoughCurrencyTotal(offer->GetPricingData().AllPrices());
}

void OfferAffordableRequirement::RegisterListeners() {
    // Any change in the wallet is announced, without checking whether the answer really differs.
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>())
        currencies->SignalOnCurrencyChange().AddListener(this, &OfferAffordableRequirement::OnCurrencyChanged);
}

void OfferAffordableRequirement::UnregisterListeners() {
    if (!AGame::HasInstance()) return;
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>())
        currencies->SignalOnCurrencyChange().RemoveListener(this, &OfferAffordableRequirement::OnCurrencyChanged);
}

}  // namespace Entities
