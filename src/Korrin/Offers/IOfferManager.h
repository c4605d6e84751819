#pragma once

#include <vector>

#include "Korrin/Core/Services/IService.h"
#include "Korrin/Offers/OfferDefinitions.h"

namespace Korrin {

class ABaseOfferGenerator;

/// The basic offers: found by id, or by the currency that the player lacks, and shown in a window.
class IOfferManager : public virtual IService {
public:
    virtual Ref<IOfferDefinition> GetOffer(const std::string& offerID) = 0;
    virtual Ref<IAPOfferDefinition> GetRealCurrencyOffer(const std::string& offerID) = 0;
    virtual Ref<IVirtualCurrencyOfferDefinition> GetVirtualCurrencyOffer(const std::string& offerID) = 0;
    /// The first generator of that type.
    template <class T>
    Ref<T> GetOfferGenerator() const {
        for (const Ref<ABaseOfferGenerator>& generator : OfferGenerators()) {
            if (Ref<T> match = Cast<T>(generator)) return match;
        }
        return nullptr;
    }
    virtual const std::vector<Ref<ABaseOfferGenerator>>& OfferGenerators() const = 0;
    /// Opens the offer window with the closest offer for each amount. False when there is none to show.
    virtual bool DisplayOffer(const std::vector<CurrencyAmount>& currenciesNeeded) = 0;
    virtual bool ShowClaimWindow(Ref<IRewardInstance> reward) = 0;
};

/// Shows the offer that best covers what the wallet lacks of a price. False without an offer service, or when it has
/// nothing to show.
bool DisplayOfferForShortfall(const CurrencyAmount& price);

/// What the offer window shows, in order; one offer may stand there twice.
class OfferListContext final : public Object {
public:
    explicit OfferListContext(std::vector<Ref<IOfferDefinition>> offers) : Offers(std::move(offers)) {}

    std::vector<Ref<IOfferDefinition>> Offers;
};

}  // namespace Korrin
