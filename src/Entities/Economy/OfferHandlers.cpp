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
    const AdSkipOverride choice = offer ? offer->GetAdSkipOverride() : AdSkipOverride::NoOverride;
    if (choice == AdSkipOverride::Video) return ABaseAdvertOfferHandler::TryToShowAd(context);
    if (choice == AdSkipOverride::Skip) return PayWithSkipit(context);
    return ABaseAdvertWithSkipHandler::TryToShowAd(context);
}

namespace {

bool CanClaimOfferReward(IBaseOffer& offer) {
    IOffer* typed = dynamic_cast<IOffer*>(&offer);
    return typed && OfferUtility::CanClaimReward(*typed);
}

}  // namespace

bool AdvertWithSkipOfferHandler::CanClaimReward(IBaseOffer& offer) {
    return CanClaimOfferReward(offer);
}

bool RealCurrencyOfferHandler::CanClaimReward(IBaseOffer& offer) const {
    return CanClaimOfferReward(offer);
}

}  // namespace Entities
