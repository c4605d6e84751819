#include "Entities/Economy/OfferHandlers.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferUtility.h"

namespace Entities {

REFLECT(FreeCurrencyOfferHandler, ADirectOfferHandler) {}
REFLECT(VariableOfferHandler, ADirectOfferHandler) {}
REFLECT(VirtualCurrencyOfferHandler, ADirectOfferHandler) {}
REFLECT(AdvertOfferHandler, ABaseAdvertOfferHandler) {}
REFLECT(AdvertWithSkipOfferHandler, ABaseAdvertWithSkipHandler) {}
REFLECT(RealCurrencyOfferHandler, ABaseRealCurrencyOfferHandler) {}

template <class Base>
void WithOfferClaim<Base>::ClaimOffer(IOffer& offer, const Ref<PurchaseContext>& context,
                                      const PurchaseCallback& onClaimed) {
    OfferUtility::TryClaimReward(offer, context, onClaimed);
}

template class WithOfferClaim<AFreeCurrencyOfferHandler<IOffer>>;
template class WithOfferClaim<AVariableOfferHandler<IOffer>>;
template class WithOfferClaim<AVirtualCurrencyOfferHandler<IOffer>>;
template class WithOfferClaim<AAdvertOfferHandler<IOffer>>;
template class WithOfferClaim<AAdvertWithSkipHandler<IOffer>>;

bool AdvertWithSkipOfferHandler::TryToShowAd(const Ref<PurchaseContext>& context) {
    const auto offer = Cast<IOffer>(CurrentPurchase().OfferDefinition);
    if (offer && offer->GetAdSkipOverride() == AdSkipOverride::Video)
        return ABaseAdvertOfferHandler::TryToShowAd(context);
    // The player chose the skip-it in the display's own question: asking again would be asking twice.
    if (offer && offer->GetAdSkipOverride() == AdSkipOverride::Skip) return PayWithSkipit(context);
    return ABaseAdvertWithSkipHandler::TryToShowAd(context);
}

}  // namespace Entities
