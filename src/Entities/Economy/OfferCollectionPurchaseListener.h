#pragma once

#include "Entities/Economy/IOffer.h"
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"

namespace Entities {

/// Pays the game's offers that the store sells, when it delivers them: the whole reward or nothing, doubled on a first
/// purchase that says so, so that a refused claim leaves the purchase with the store. A product is completed by this
/// listener alone, so whatever else a purchase grants (a membership, remove-ads) belongs in the offer's reward; the
/// content check refuses a product that another listener would complete too.
class OfferCollectionPurchaseListener final : public AOfferCollectionPurchaseListener<IOffer> {
    REFLECTED(OfferCollectionPurchaseListener);

public:
    /// A delivery of a transaction that was paid before, by a game that stopped before the store heard of it, is only
    /// finished.
    PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>& product) override;
    /// True when the reward was paid. A doubling that was not paid is undone, since a kept offer instance hands out the
    /// same reward at the store's next delivery.
    bool ApplyPurchase(const Ref<IOffer>& offer) override;

private:
    /// The purchasing service asks its listeners in turn, so a product that another of them also completes would be
    /// granted by whichever comes first.
    void CheckOneListenerPerProduct(ContentCheck& check) const;
};

}  // namespace Entities
