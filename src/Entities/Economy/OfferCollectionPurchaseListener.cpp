/*
 * Turns a store delivery into a paid reward and checks the content that this depends on.
 * ProcessPurchase wraps the base class's processing in the wallets' record of paid transactions,
 * so that a repeated delivery is finished without a second payment. ApplyPurchase grants the
 * reward of one offer and reports whether that worked. The content check looks through the
 * purchasing services that use this listener for others that would complete the same products.
 */
#include "Entities/Economy/OfferCollectionPurchaseListener.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/SceneObject.h"
#include "Entities/Economy/OfferUtility.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Purchasing/IAPManager.h"
#include "Korrin/Purchasing/ProductCatalog.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"

namespace Entities {

REFLECT(OfferCollectionPurchaseListener, ABaseOfferCollectionPurchaseListener) {
    type.Check(&OfferCollectionPurchaseListener::CheckOneListenerPerProduct);
}

PurchaseProcessingResult OfferCollectionPurchaseListener::ProcessPurchase(const Ref<StoreProduct>& product) {
    // The wallets remember what they were paid, in the same write as the balances.
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    const std::string transaction = product ? product->TransactionID : std::string();
    // Without a wallet service or a transaction id there is no record to ask, and the delivery
    // goes on to the base class like a first one.
    if (currencies && !transaction.empty() && currencies->WasPurchasePaid(transaction)) {
        Log(fmt::format("[OfferCollectionPurchaseListener] '{}' ({}) was paid before", product->ID, transaction));
        // Complete without paying: the reward was granted at an earlier delivery, and what remains
        // is for the store to close the purchase.
        return PurchaseProcessingResult::Complete;
    }
    // Announced before the base class runs, because the payment is made inside that call.
    if (currencies && !transaction.empty()) currencies->BeginPurchasePay(transaction);
    const PurchaseProcessingResult result = AOfferCollectionPurchaseListener::ProcessPurchase(product);
    // Any other result stays unrecorded, so the next delivery of the transaction is tried again
    // rather than taken as paid.
    if (result == PurchaseProcessingResult::Complete && currencies && !transaction.empty())
        currencies->RecordPurchasePaid(transaction);
    return result;
}

bool OfferCollectionPurchaseListener::ApplyPurchase(const Ref<IOffer>& offer) {
    if (!offer) return false;
    const std::string name = ShortTypeName(typeid(*this));
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer) {
        Log::Error("[{}] GlobalRewardClaimer is null", name);
        return false;
    }
    // IOffer promises a reward that is never null, though perhaps empty, which is why it is
    // dereferenced below without a test.
    const Ref<IRewardInstance> reward = offer->GenerateReward(true, nullptr);
    // A kept offer instance hands out the same reward at the store's next delivery: an unpaid doubling is undone.
    OfferUtility::Doubling doubled(*offer, reward);
    // Asked after the doubling, so the question covers the amount to be paid: a reward of 100 that
    // was doubled is tested as 200.
    if (!claimer->CanBeFullyClaimed(*reward)) {
        Log::Error("[ClaimWindowController] Unable to claim all rewards");
        return false;
    }
    if (claimer->TryClaim(*reward, offer->ClaimMetaData(), true)) {
        // Keep makes the doubling final. On the other ways out it is not called, and the doubling
        // is taken back when the local object goes out of scope.
        doubled.Keep();
        return true;
    }
    Log::Error("[{}] Unable to Apply reward for '{}' - not fully claimable", name, offer->GetProductID().ID());
    return false;
}

void OfferCollectionPurchaseListener::CheckOneListenerPerProduct(ContentCheck& check) const {
    // Climbs to the top of the hierarchy, since the purchasing service may sit anywhere in it, and
    // inactive objects are searched too.
    const SceneObject* root = &Owner();
    while (root->Parent()) root = root->Parent();
    const std::vector<Ref<ABaseOfferDefinitionProvider<>>> providers =
        Assets::LoadAll<ABaseOfferDefinitionProvider<>>();
    const auto soldAsOffer = [&](const std::string& id) {
        return std::ranges::any_of(providers, [&](const Ref<ABaseOfferDefinitionProvider<>>& provider) {
            return provider && provider->ContainsProduct(id);
        });
    };
    for (const IAPManager* purchasing : root->GetComponentsInChildren<IAPManager>(Inactive::Include)) {
        const auto& listeners = purchasing->PurchaseListeners();
        // A purchasing service that does not list this listener cannot cause a clash with it and
        // is passed over.
        if (std::ranges::none_of(listeners,
                                 [&](const Weak<APurchaseListener>& listener) { return listener.Get() == this; }))
            continue;
        for (const Weak<APurchaseListener>& other : listeners) {
            if (!other || other.Get() == this) continue;
            // A second listener for offers clashes as a whole, so it is reported once and its
            // products are not gone through.
            if (Cast<ABaseOfferCollectionPurchaseListener>(other.Get())) {
                check.Report(
                    fmt::format("'{}' would complete the same offers as this listener", other->Owner().Name()));
                continue;
            }
            for (const Ref<CustomProductCatalog>& catalog : Assets::LoadAll<CustomProductCatalog>()) {
                for (const CustomProductCatalogItem& product : catalog->Products()) {
                    const std::string id = product.ID();
                    // A clash needs both: a provider that sells the product as an offer, and the
                    // other listener answering to its id. A product that no offer sells may be
                    // completed elsewhere.
                    if (!soldAsOffer(id) || !other->IsListeningToId(id)) continue;
                    check.Report(fmt::format(
                        "Product '{}' is sold as an offer and also completed by '{}': put what that listener grants in "
                        "the offer's reward",
                        id, other->Owner().Name()));
                }
            }
        }
    }
}

}  // namespace Entities
