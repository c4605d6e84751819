#pragma once

#include <string>
#include <vector>

#include "Korrin/UniversalOffers/PricingData.h"

namespace Korrin {

class IRewardInstance;

/// Anything that a store surface sells or gives away: an id, how it is paid for, and whether it can be had now.
class IBaseOffer : public virtual Object {
public:
    virtual std::string OfferID() const = 0;
    virtual PricingType GetPricingType() const = 0;
    virtual ProductID GetProductID() const = 0;
    /// The single price of older content; an empty amount when there is none. Read Prices as well.
    virtual CurrencyAmount Price() const = 0;
    virtual std::vector<CurrencyAmount> Prices() const = 0;
    virtual const PricingData& GetPricingData() const = 0;
    /// Raised when the offer's availability or content changes.
    virtual Signal<>& OnStateChangedSignal() = 0;
    virtual bool IsAvailable() const = 0;
};

/// An offer made at run time from another, with a reward of its own.
class IBaseOfferInstance : public virtual IBaseOffer {
public:
    /// Null when the offer it was made from can no longer be found.
    virtual Ref<IBaseOffer> BaseOfferDefinition() const = 0;
    virtual Ref<IRewardInstance> RewardInstance() const = 0;
};

}  // namespace Korrin
