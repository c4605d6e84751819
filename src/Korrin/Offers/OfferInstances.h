#pragma once

#include <string>

#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

/// A reward that was made by an offer; it holds what the offer gives.
class IOfferInstance : public virtual IRewardInstanceHolder {
public:
    virtual const std::string& OfferID() const = 0;
};

/// An offer that costs currency.
class IVirtualCurrencyOfferInstance : public virtual IOfferInstance {
public:
    virtual CurrencyAmount GetPrice() = 0;
};

/// Claimed when its reward is claimed.
class OfferInstance : public virtual IOfferInstance {
    REFLECTED(OfferInstance);

public:
    OfferInstance() = default;
    OfferInstance(std::string offerID, Ref<IRewardInstance> reward)
        : _offerID(std::move(offerID)), _rewardInstance(std::move(reward)) {}

    const std::string& OfferID() const override { return _offerID; }
    Ref<IRewardInstance> RewardInstance() const override { return _rewardInstance; }
    bool IsClaimed() const override { return _rewardInstance && _rewardInstance->IsClaimed(); }
    void SetClaimed(bool claimed) override {
        if (_rewardInstance) _rewardInstance->SetClaimed(claimed);
    }
    /// The same offer, holding a shallow copy of the reward, whatever `deepCopy` says.
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    template <class T>
    Ref<T> GetCopy(bool deepCopy = false) const {
        return Cast<T>(GetCopy(deepCopy));
    }
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override {
        if (_rewardInstance) _rewardInstance->PopulateAnalyticsRewardData(data);
    }
    /// An offer equals only itself.
    bool RewardEquals(const IRewardInstance& other) const { return &other == this; }

protected:
    std::string _offerID;
    Ref<IRewardInstance> _rewardInstance;
};

class VirtualCurrencyOfferInstance final : public OfferInstance, public IVirtualCurrencyOfferInstance {
    REFLECTED(VirtualCurrencyOfferInstance);

public:
    VirtualCurrencyOfferInstance() = default;
    VirtualCurrencyOfferInstance(std::string offerID, Ref<IRewardInstance> reward, CurrencyAmount price)
        : OfferInstance(std::move(offerID), std::move(reward)), Price(std::move(price)) {}

    CurrencyAmount GetPrice() override { return Price; }
    using OfferInstance::GetCopy;
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;

    CurrencyAmount Price;
};

}  // namespace Korrin
