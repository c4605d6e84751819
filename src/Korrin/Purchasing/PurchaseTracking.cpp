/*
 * Follows purchases through service events for analytics, for a has-bought condition and for a
 * record of what was started on this device, and works out a price after charges. The listeners
 * wait for their service by callback, as it may register later than they do. In the record,
 * initiating a purchase adds an id, and a failed result or a claim takes one away. Whether a claim
 * finds an id decides which of two events is raised.
 */
#include "Korrin/Purchasing/PurchaseTracking.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Analytics/AnalyticsEvent.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Purchasing/IPurchasingHistoryTracker.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"

namespace Korrin {

REFLECT(PurchasingAnalyticsModule, AAnalyticsModule) {}

REFLECT(HasPlayerMadeIAPCondition, ABoolRequirement) {
    type.JsonName("HasPlayerMadeIAP");
}

REFLECT(LocallyInitiatedPurchasesTracker, ABaseService<>) {
    // The tracker's methods use this without a null check, so it has to be set.
    FIELD(_PurchaseIDs).Required();
}

REFLECT_STRUCT(TaxCut) {
    FIELD(_CurrencyIsoCode);
    FIELD(_Cut);
}

REFLECT(IAPChargesDefinition, EnhancedDataAsset) {
    FIELD(_AppStoreCut);
    FIELD(_GooglePlayCut);
    FIELD(_TaxCuts);
}

// Analytics.

void PurchasingAnalyticsModule::RegisterListeners() {
    AGame::AddOnServiceCallback<IPurchasingManager>({this, &PurchasingAnalyticsModule::Subscribe});
}

void PurchasingAnalyticsModule::Subscribe(const Weak<IPurchasingManager>& purchasing) {
    purchasing->OnPurchaseResultEvent.AddListener({this, &PurchasingAnalyticsModule::OnPurchaseCompeted});
}

void PurchasingAnalyticsModule::OnDestroy() {
    // The service may already be gone at this point, and then there is nothing to detach from.
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) {
        purchasing->OnPurchaseResultEvent.RemoveListener({this, &PurchasingAnalyticsModule::OnPurchaseCompeted});
    }
    AAnalyticsModule::OnDestroy();
}

void PurchasingAnalyticsModule::OnPurchaseCompeted(const Ref<StoreProduct>& product, bool purchased, bool,
                                                   PurchaseFailureReason) {
    if (!purchased) return;
    LogEvent(std::string(EVENT_PURCHASE_COMPLETED)).Param(std::string(PARAM_PRODUCT_ID), product->ID).ParamTimeInGame();
}

// The requirement.

bool HasPlayerMadeIAPCondition::GetValue() const {
    const auto tracker = AGame::TryGetService<IPurchasingHistoryTracker>();
    return tracker && tracker->HasAnyProductBeenClaimed();
}

void HasPlayerMadeIAPCondition::RegisterListeners() {
    _listening = true;
    // The history registers only when the store starts, which may be long after this is asked.
    AGame::OnServiceWeak<IPurchasingHistoryTracker>({this, &HasPlayerMadeIAPCondition::OnTracker});
}

void HasPlayerMadeIAPCondition::OnTracker(const Weak<IPurchasingHistoryTracker>& tracker) {
    // The flag turns away a callback that arrives after listening has ended.
    if (!_listening || !tracker) return;
    tracker->ProductPurchased.AddListener({this, &HasPlayerMadeIAPCondition::OnProductPurchased});
    // The history's arrival can itself turn the answer from false to true, so whoever asked
    // earlier is told to ask again.
    DispatchStateChanged();
}

// Undoes both stages: the wait for the history, if it has not come, and the subscription to it, if
// it has.
void HasPlayerMadeIAPCondition::UnregisterListeners() {
    _listening = false;
    AGame::CancelOnServiceWeak<IPurchasingHistoryTracker>({this, &HasPlayerMadeIAPCondition::OnTracker});
    if (const auto tracker = AGame::TryGetService<IPurchasingHistoryTracker>()) {
        tracker->ProductPurchased.RemoveListener({this, &HasPlayerMadeIAPCondition::OnProductPurchased});
    }
}

// Purchases started here.

void LocallyInitiatedPurchasesTracker::OnWake() {
    AGame::OnServiceWeak<IPurchasingManager>({this, &LocallyInitiatedPurchasesTracker::OnPurchasing});
}

void LocallyInitiatedPurchasesTracker::OnPurchasing(const Weak<IPurchasingManager>& purchasing) {
    purchasing->OnInitiatingPurchaseEvent.AddListener({this, &LocallyInitiatedPurchasesTracker::OnInitiating});
    purchasing->OnPurchaseResultEvent.AddListener({this, &LocallyInitiatedPurchasesTracker::OnResult});
    purchasing->OnPurchaseClaimedEvent.AddListener({this, &LocallyInitiatedPurchasesTracker::OnClaimed});
    // Registered last, so that whoever finds this service finds it already hearing purchases.
    RegisterService();
}

void LocallyInitiatedPurchasesTracker::OnDestroy() {
    OnLocallyInitializedPurchaseClaimed.RemoveAllListeners();
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) {
        purchasing->OnInitiatingPurchaseEvent.RemoveListener({this, &LocallyInitiatedPurchasesTracker::OnInitiating});
        purchasing->OnPurchaseResultEvent.RemoveListener({this, &LocallyInitiatedPurchasesTracker::OnResult});
        purchasing->OnPurchaseClaimedEvent.RemoveListener({this, &LocallyInitiatedPurchasesTracker::OnClaimed});
    }
    ABaseService<>::OnDestroy();
}

bool LocallyInitiatedPurchasesTracker::IsLocallyInitiatedPurchase(const std::string& productID) const {
    const std::vector<std::string>& ids = _PurchaseIDs->GetValue();
    return std::ranges::find(ids, productID) != ids.end();
}

// Duplicates are kept on purpose of the count: two purchases of gems_100 add two entries, and the
// first claim leaves one for the second.
void LocallyInitiatedPurchasesTracker::OnInitiating(const std::string& productID) {
    std::vector<std::string> ids = _PurchaseIDs->GetValue();
    ids.push_back(productID);
    _PurchaseIDs->SetValue(ids);
    // Saved at once, so that a purchase claimed after a restart can still be recognised as started
    // here.
    _PurchaseIDs->SaveValue();
}

bool LocallyInitiatedPurchasesTracker::RemoveOne(const std::string& productID) {
    std::vector<std::string> ids = _PurchaseIDs->GetValue();
    const auto found = std::ranges::find(ids, productID);
    // Worked out before the erase, which invalidates the iterator.
    const bool removed = found != ids.end();
    if (removed) ids.erase(found);
    _PurchaseIDs->SetValue(ids);
    _PurchaseIDs->SaveValue();
    return removed;
}

// A successful result leaves the entry in place, because OnClaimed still needs it to tell this
// purchase from a restore.
void LocallyInitiatedPurchasesTracker::OnResult(const Ref<StoreProduct>& product, bool purchased, bool,
                                                PurchaseFailureReason) {
    if (!purchased) RemoveOne(product->ID);
}

// With one entry for gems_100, a first claim raises the local event and uses the entry up; another
// claim of gems_100 then counts as a restore.
void LocallyInitiatedPurchasesTracker::OnClaimed(const Ref<StoreProduct>& product) {
    if (RemoveOne(product->ID)) {
        OnLocallyInitializedPurchaseClaimed.Dispatch(product);
    } else {
        OnRestorePurchaseClaimed.Dispatch(product);
    }
}

// Charges.

double IAPChargesDefinition::GetPriceWithoutCharges(double price, const std::string& currencyISOCode) const {
    // Each factor in single precision, as the figures that the stores publish are.
    double result = price * static_cast<double>(1.f - _GooglePlayCut / 100.f);
    // The code must match exactly, letter case included, and the first match is used.
    const auto tax = std::ranges::find(_TaxCuts, currencyISOCode, &TaxCut::_CurrencyIsoCode);
    // The tax is taken from what the store's cut leaves, not from the full price: 10 at a cut of
    // 30 gives about 7, and a tax of 20 then gives about 5.6. A currency that is not listed stays
    // at 7.
    if (tax != _TaxCuts.end()) result *= static_cast<double>(1.f - tax->_Cut / 100.f);
    return result;
}

}  // namespace Korrin
