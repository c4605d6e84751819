/*
 * Registers the offer instances for reflection and copies them; an offer without a reward is
 * copied with a null one.
 */
#include "Korrin/Offers/OfferInstances.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(OfferInstance, Object) {
    type.JsonName("OfferInstance");
    FIELD(_offerID).Json("ID");
    FIELD(_rewardInstance).Json("rewInst");
}

REFLECT(VirtualCurrencyOfferInstance, OfferInstance) {
    FIELD(Price).Json("Price");
}

Ref<IRewardInstance> OfferInstance::GetCopy(bool) const {
    return New<OfferInstance>(_offerID, _rewardInstance ? _rewardInstance->GetCopy(false) : nullptr);
}

// Without this override, a copied currency offer would come back as a plain OfferInstance and lose
// its price.
Ref<IRewardInstance> VirtualCurrencyOfferInstance::GetCopy(bool) const {
    return New<VirtualCurrencyOfferInstance>(_offerID, _rewardInstance ? _rewardInstance->GetCopy(false) : nullptr,
                                             Price);
}

}  // namespace Korrin
