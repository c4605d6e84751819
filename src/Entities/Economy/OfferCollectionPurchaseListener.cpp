#include "Entities/Economy/OfferCollectionPurchaseListener.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferUtility.h"

namespace Entities {

REFLECT(OfferCollectionPurchaseListener, ABaseOfferCollectionPurchaseListener) {}

bool OfferCollectionPurchaseListener::ApplyOffer(const Ref<IOffer>& offer) {
    if (!offer) return false;
    if (OfferUtility::TryClaimReward(*offer, nullptr)) return true;
    LogError(fmt::format("[OfferCollectionPurchaseListener] Unable to Apply reward for '{}' - not fully claimable",
                         offer->GetProductID().ID()));
    return false;
}

}  // namespace Entities
