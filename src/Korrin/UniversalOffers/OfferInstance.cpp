/*
 * Holds the parts of offer instances that do not depend on the offer's type, so that the header's
 * templates need not include the offer manager.
 */
#include "Korrin/UniversalOffers/OfferInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Korrin {

REFLECT(AOfferInstance<>, Object) {
    // Content and saves name the untyped form plainly.
    type.FormerName("AOfferInstance");
    FIELD(_RewardInstance).Json("Def");
}

Ref<ABaseOfferDefinitionProvider<>> Detail::ProviderOfOffer(const std::string& offerID) {
    const Weak<OfferDefinitionsTranslator> translator = OfferDefinitionsTranslator::Instance();
    return translator ? translator->TryGetOfferProvider(offerID) : nullptr;
}

// An instance without a reward counts as unclaimed, so its availability then rests on its offer
// alone.
bool AOfferInstance<>::IsRewardClaimed() const {
    return _RewardInstance && _RewardInstance->IsClaimed();
}

// Static because GetPricingData returns a reference, which must outlive the call.
const PricingData& AOfferInstance<>::Unpriced() {
    static const PricingData none;
    return none;
}

}  // namespace Korrin
