#include "Entities/Economy/OfferCollectionPurchaseListener.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferUtility.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {

REFLECT(OfferCollectionPurchaseListener, ABaseOfferCollectionPurchaseListener) {}

PurchaseProcessingResult OfferCollectionPurchaseListener::ProcessPurchase(const Ref<StoreProduct>& product) {
    // The wallets remember what they were paid, in the same write as the balances.
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    const std::string transaction = product ? product->TransactionID : std::string();
    if (currencies && !transaction.empty() && currencies->WasPurchasePaid(transaction)) {
        Log(fmt::format("[OfferCollectionPurchaseListener] '{}' ({}) was paid before", product->ID, transaction));
        return PurchaseProcessingResult::Complete;
    }
    const PurchaseProcessingResult result = AOfferCollectionPurchaseListener::ProcessPurchase(product);
    if (result == PurchaseProcessingResult::Complete && currencies && !transaction.empty())
        currencies->RecordPurchasePaid(transaction);
    return result;
}

bool OfferCollectionPurchaseListener::ApplyOffer(const Ref<IOffer>& offer) {
    if (!offer) return false;
    if (OfferUtility::TryClaimReward(*offer, nullptr)) return true;
    LogError(fmt::format("[OfferCollectionPurchaseListener] Unable to Apply reward for '{}' - not fully claimable",
                         offer->GetProductID().ID()));
    return false;
}

}  // namespace Entities
