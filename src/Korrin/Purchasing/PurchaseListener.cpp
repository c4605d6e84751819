/*
 * Routes the store's callbacks about a product to the reward resolver authored for its id. Each
 * callback looks the entry up by id; a completed purchase is then granted by the resolver,
 * announced through the claimed event and reported as Complete. A product without an entry, or one
 * whose resolver is missing or refuses, is reported as Pending.
 */
#include "Korrin/Purchasing/PurchaseListener.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/SceneObject.h"

namespace Korrin {

REFLECT_STRUCT(RewardForPurchase) {
    FIELD(_ProductID);
    FIELD(_RewardResolver).Required();
}

REFLECT(PurchaseListener, APurchaseListener) {
    FIELD(_PurchaseDefinitions);
}

// Compares the trimmed authored id with the given text as it stands, so an authored " gems_100 "
// matches "gems_100". The result points into the list and holds only until the list changes.
const RewardForPurchase* PurchaseListener::GetPurchaseRewardForProduct(const std::string& productID) const {
    const auto found = std::ranges::find_if(
        _PurchaseDefinitions, [&](const RewardForPurchase& entry) { return entry._ProductID.ID() == productID; });
    return found == _PurchaseDefinitions.end() ? nullptr : &*found;
}

void PurchaseListener::OnPurchaseInitiated(const std::string& productID) {
    const RewardForPurchase* entry = GetPurchaseRewardForProduct(productID);
    if (entry && entry->_RewardResolver) entry->_RewardResolver->OnPurchaseInitiated(productID);
}

PurchaseProcessingResult PurchaseListener::ProcessPurchase(const Ref<StoreProduct>& product) {
    return OnPurchaseComplete(product) ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

bool PurchaseListener::OnPurchaseComplete(const Ref<StoreProduct>& product) {
    const RewardForPurchase* entry = GetPurchaseRewardForProduct(product->ID);
    if (!entry) return false;
    // The entry lives in the list, which a resolver could change while it grants.
    const RewardForPurchase reward = *entry;
    // The event follows a successful grant, so its listeners can rely on the reward having been
    // given.
    if (reward._RewardResolver && reward._RewardResolver->OnPurchaseComplete(product)) {
        ProductClaimed(product, reward);
        return true;
    }
    LogError(fmt::format("Unable to claim product '{}' in purchase listener '{}' on GO '{}'", product->ID, TypeName(),
                         Owner().Name()));
    return false;
}

// The failure reason stops here; resolvers are told the product alone.
void PurchaseListener::OnPurchaseFailed(const Ref<StoreProduct>& product, PurchaseFailureReason) {
    const RewardForPurchase* entry = GetPurchaseRewardForProduct(product->ID);
    if (entry && entry->_RewardResolver) entry->_RewardResolver->OnPurchaseFailed(product);
}

void PurchaseListener::ProductClaimed(const Ref<StoreProduct>& product, const RewardForPurchase& reward) {
    OnProductClaimedEvent.Dispatch(product, reward);
}

void PurchaseListener::OnDestroy() {
    OnProductClaimedEvent.RemoveAllListeners();
    APurchaseListener::OnDestroy();
}

}  // namespace Korrin
