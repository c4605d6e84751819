#pragma once

#include <string>

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Prelude.h"

namespace Korrin {

class IRewardInstance;

/// The offer that is on sale now: a store product, whose id is the offer's, at a discount for a time.
class ISpecialOfferRewardPack : public virtual Object {
public:
    virtual const std::string& OfferID() const = 0;
    virtual const LocalizedString& OfferName() const = 0;
    virtual double HourDuration() const = 0;
    /// 75 shows the price as a quarter of the full one.
    virtual int PercentDiscount() const = 0;
    /// Claims the content and shows it; false, with nothing claimed, when it cannot all be claimed.
    virtual bool GrantContent() = 0;
    virtual const Ref<IRewardInstance>& RewardInstance() const = 0;
};

/// One step of the ladder of special offers.
class ISpecialOfferDefinition : public virtual Object {
public:
    /// Also the id of the store product.
    virtual const std::string& OfferID() const = 0;
    virtual const LocalizedString& OfferName() const = 0;
    virtual double HourDuration() const = 0;
    virtual int PercentDiscount() const = 0;
    virtual bool IsAvailable() const = 0;
    /// Null when it has nothing to sell.
    virtual Ref<ISpecialOfferRewardPack> CreateSpecialOfferPack() = 0;
};

}  // namespace Korrin
