#pragma once

#include <vector>

#include "Korrin/Purchasing/APurchaseListener.h"
#include "Korrin/Purchasing/ProductID.h"
#include "Korrin/Purchasing/PurchaseRewardResolvers.h"

namespace Korrin {

/// One product and what grants it.
struct RewardForPurchase {
    REFLECTED_STRUCT(RewardForPurchase);

    ProductID _ProductID;
    Ref<APurchaseRewardResolver> _RewardResolver;
};

/// The standard listener: each product id has a reward resolver. The first entry of an id wins.
class PurchaseListener : public APurchaseListener {
    REFLECTED(PurchaseListener);

public:
    void OnPurchaseInitiated(const std::string& productID) override;
    PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>& product) override;
    void OnPurchaseFailed(const Ref<StoreProduct>& product, PurchaseFailureReason reason) override;
    bool IsListeningToId(const std::string& id) const override { return GetPurchaseRewardForProduct(id) != nullptr; }

    const RewardForPurchase* GetPurchaseRewardForProduct(const std::string& productID) const;
    bool OnPurchaseComplete(const Ref<StoreProduct>& product);

    /// A product was granted.
    Signal<const Ref<StoreProduct>&, const RewardForPurchase&> OnProductClaimedEvent;

    /// Raises OnProductClaimedEvent.
    virtual void ProductClaimed(const Ref<StoreProduct>& product, const RewardForPurchase& reward);

protected:
    void OnDestroy() override;

private:
    std::vector<RewardForPurchase> _PurchaseDefinitions;
};

}  // namespace Korrin
