/*
 * Holds the two halves of a special offer: the authored step of the ladder, and the pack that
 * stands for it while it is on sale. Both carry the same id, name, duration and discount, so a
 * pack can answer for itself without looking up its step. The reward is set on a pack separately
 * from the rest, after construction.
 */
#pragma once

#include "Korrin/Rewards/RewardDefinition.h"
#include "Korrin/SpecialOffers/ISpecialOfferDefinition.h"

namespace Korrin {

/// The authored part that every special offer shares. It makes no pack: a game's definition says what is sold.
class SpecialOfferDefinition : public ARewardDefinition, public virtual ISpecialOfferDefinition {
    REFLECTED(SpecialOfferDefinition);

public:
    const std::string& OfferID() const override { return _offerID; }
    const LocalizedString& OfferName() const override { return _offerName; }
    double HourDuration() const override { return _hourDuration; }
    int PercentDiscount() const override { return _percentDiscount; }
    bool IsAvailable() const override { return true; }
    // Null tells the caller that there is nothing to sell, so a derived definition has to override
    // this to be offered.
    Ref<ISpecialOfferRewardPack> CreateSpecialOfferPack() override { return nullptr; }
    Ref<IRewardInstance> GetRewardInstance() override;

    // May be left empty; GetRewardInstance then gives null.
    Ref<MultiRewardDefinition> RewardDefinition;

private:
    std::string _offerID;
    LocalizedString _offerName;
    // In hours. These defaults, one hour at 75 percent off, hold when the data names no other
    // value.
    double _hourDuration = 1;
    int _percentDiscount = 75;
};

/// A special offer that is running, as its save keeps it.
class SpecialOfferRewardPack : public virtual ISpecialOfferRewardPack {
    REFLECTED(SpecialOfferRewardPack);

public:
    SpecialOfferRewardPack() = default;
    // Leaves the reward null. Until SetRewardInstance is called with one, GrantContent logs an
    // error and returns false.
    SpecialOfferRewardPack(std::string offerID, LocalizedString offerName, double hourDuration, int percentDiscount)
        : _offerID(std::move(offerID)),
          _offerName(std::move(offerName)),
          _hourDuration(hourDuration),
          _percentDiscount(percentDiscount) {}

    const std::string& OfferID() const override { return _offerID; }
    const LocalizedString& OfferName() const override { return _offerName; }
    double HourDuration() const override { return _hourDuration; }
    int PercentDiscount() const override { return _percentDiscount; }
    bool GrantContent() override;
    const Ref<IRewardInstance>& RewardInstance() const override { return _rewardInstance; }
    void SetRewardInstance(Ref<IRewardInstance> reward) { _rewardInstance = std::move(reward); }
    bool IsConditionsMet() const { return true; }

    /// Leaves out a purchase made in the last 90 seconds.
    int GetNumTimesBought() const;

private:
    std::string _offerID;
    LocalizedString _offerName;
    double _hourDuration = 1;
    int _percentDiscount = 75;
    // Shared with whoever else holds the reference; RewardInstance hands out this same instance,
    // not a copy.
    Ref<IRewardInstance> _rewardInstance;
};

}  // namespace Korrin
