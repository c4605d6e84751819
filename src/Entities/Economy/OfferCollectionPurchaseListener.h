#pragma once

#include "Entities/Economy/IOffer.h"
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"

namespace Entities {

/// Pays the game's offers that the store sells, when it delivers them: the whole reward or nothing, so that a refused
/// claim leaves the purchase with the store. A product is completed by this listener alone, so whatever else a purchase
/// grants (a membership, remove-ads) belongs in the offer's reward.
class OfferCollectionPurchaseListener final : public AOfferCollectionPurchaseListener<IOffer> {
    REFLECTED(OfferCollectionPurchaseListener);

public:
    /// A delivery of a transaction that was paid before, by a game that stopped before the store heard of it, is only
    /// finished.
    PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>& product) override;

protected:
    bool ApplyOffer(const Ref<IOffer>& offer) override;
};

}  // namespace Entities
