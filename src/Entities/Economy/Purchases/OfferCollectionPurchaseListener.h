#pragma once

#include "Entities/Economy/IOffer.h"
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"

namespace Entities {

/// Grants the game's offers that are sold for money when the store delivers them: their reward, doubled on a first
/// purchase that says so, all or nothing. Until that succeeds the store keeps the purchase.
class OfferCollectionPurchaseListener final : public AOfferCollectionPurchaseListener<IOffer> {
    REFLECTED(OfferCollectionPurchaseListener);

protected:
    bool ApplyOffer(const Ref<IOffer>& offer) override;

private:
    /// The purchasing service asks its listeners in turn, so a product that another of them also completes would be
    /// granted by whichever comes first: memberships and remove-ads belong in the offer's reward.
    void CheckOneListenerPerProduct(ContentCheck& check) const;
};

}  // namespace Entities
