#pragma once

#include <optional>
#include <string>

#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Offers/OfferInstances.h"
#include "Korrin/Rewards/CurrencyRewardDefinition.h"
#include "Korrin/Rewards/RewardDefinition.h"
#include "Korrin/Rewards/RewardUtils.h"

namespace Korrin {

/// Something sold: an id and the reward that it gives.
class IOfferDefinition : public virtual IRewardDefinition {
public:
    virtual const std::string& OfferID() const = 0;
    virtual Ref<IRewardDefinition> RewardDefinition() const = 0;
    virtual void SetRewardDefinition(Ref<IRewardDefinition> definition) = 0;
    virtual Ref<IOfferInstance> CreateOfferInstance(bool noConditionalCheck = false) = 0;
    /// Null when the reward's roll fails.
    virtual Ref<IOfferInstance> TryCreateOfferInstance() = 0;
    virtual bool IsValid() const = 0;
};

/// An offer that costs currency.
class IVirtualCurrencyOfferDefinition : public virtual IOfferDefinition {
public:
    virtual CurrencyAmount GetPrice() = 0;
};

class AOfferDefinition : public virtual IOfferDefinition {
    REFLECTED(AOfferDefinition);

public:
    AOfferDefinition() = default;
    explicit AOfferDefinition(std::string offerID) : _offerID(std::move(offerID)) {}

    const std::string& OfferID() const override { return _offerID; }
    bool IsValid() const override { return true; }

    /// The amount of that currency that the reward gives, looked for one level into multi rewards; the first
    /// currency reward of exactly that currency counts.
    virtual std::optional<CurrencyAmount> TryGetRewardWithDefinition(const ABaseCurrencyDefinition& currency) const;
    /// The same over fixed amounts of type T alone: `TryGetRewardWithDefinition<int>(gems)`.
    template <class T>
    std::optional<T> TryGetRewardWithDefinition(const ABaseCurrencyDefinition& currency) const {
        for (const auto& reward :
             RewardUtils::RewardDefinitionType<CurrencyRewardDefinition<T>>(RewardDefinition(), 1)) {
            if (reward->CurrencyDefinition().Get() == &currency) return reward->Value();
        }
        return std::nullopt;
    }
    Ref<IOfferInstance> CreateOfferInstance(bool noConditionalCheck = false) override;
    Ref<IOfferInstance> TryCreateOfferInstance() override;

    // As a reward definition, an offer creates its own instance.
    Ref<IRewardInstance> CreateReward(bool noConditionalCheck = false) override {
        return CreateOfferInstance(noConditionalCheck);
    }
    Ref<IRewardInstance> TryCreateReward() override { return TryCreateOfferInstance(); }

protected:
    virtual Ref<IOfferInstance> MakeInstance(Ref<IRewardInstance> reward);

    std::string _offerID;
};

/// An offer for real money: its id is the store's product id.
class IAPOfferDefinition final : public AOfferDefinition {
    REFLECTED(IAPOfferDefinition);

public:
    IAPOfferDefinition() = default;
    IAPOfferDefinition(std::string offerID, Ref<IRewardDefinition> reward)
        : AOfferDefinition(std::move(offerID)), _rewardDefinition(std::move(reward)) {}

    const std::string& GetPurchaseID() const { return OfferID(); }
    static constexpr std::string_view GetOfferType() { return "IAPOffer"; }
    Ref<IRewardDefinition> RewardDefinition() const override { return _rewardDefinition; }
    void SetRewardDefinition(Ref<IRewardDefinition> definition) override { _rewardDefinition = std::move(definition); }

private:
    Ref<IRewardDefinition> _rewardDefinition;
};

class AVirtualCurrencyOfferDefinition : public AOfferDefinition, public virtual IVirtualCurrencyOfferDefinition {
    REFLECTED(AVirtualCurrencyOfferDefinition);

public:
    using AOfferDefinition::AOfferDefinition;
};

/// An offer for currency.
class VirtualCurrencyOfferDefinition final : public AVirtualCurrencyOfferDefinition {
    REFLECTED(VirtualCurrencyOfferDefinition);

public:
    VirtualCurrencyOfferDefinition() = default;
    VirtualCurrencyOfferDefinition(std::string offerID, CurrencyAmount price, Ref<IRewardDefinition> reward)
        : AVirtualCurrencyOfferDefinition(std::move(offerID)),
          Price(std::move(price)),
          _rewardDefinition(std::move(reward)) {}

    CurrencyAmount GetPrice() override { return Price; }
    Ref<IRewardDefinition> RewardDefinition() const override { return _rewardDefinition; }
    void SetRewardDefinition(Ref<IRewardDefinition> definition) override { _rewardDefinition = std::move(definition); }

    CurrencyAmount Price;

protected:
    Ref<IOfferInstance> MakeInstance(Ref<IRewardInstance> reward) override;

private:
    Ref<IRewardDefinition> _rewardDefinition;
};

}  // namespace Korrin
