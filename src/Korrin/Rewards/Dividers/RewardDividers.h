#pragma once

#include "Korrin/Rewards/CurrencyRewardDefinition.h"

// A divider pays a total out over slots: 100 coins over 4 might become 10, 20, 30 and 40. It adds to a list of buckets,
// which it grows to `count` if it has anything to put in; an empty bucket is null.

namespace Korrin {

class ABaseCurrencyDefinition;
class CurrencyIntRewardInstance;

/// Divides the rewards of one kind, and leaves the buckets alone for any other (ARewardTypeDivider<TReward> divides
/// TRewards; ARewardTypeDivider<> is any divider).
template <class TReward = void>
class ARewardTypeDivider;

template <>
class ARewardTypeDivider<void> : public Asset {
    REFLECTED(ARewardTypeDivider);

public:
    /// Adds the reward's share to each bucket of `destList`, and gives the list back.
    virtual RewardList& DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance, int count,
                                          RewardList& destList) = 0;
};

/// How units are placed when there are fewer than buckets.
enum class ShortageDistribution { Random, FlatRandom, FillFromLeft, FillFromRight, Equidistant };
/// How they are spread when there are more.
enum class AbundanceDistribution { Linear, Random, LinearWithRandom };

/// Divides a reward that is a whole number of units: the authored settings and the splitting. A division keeps its
/// working state on the divider from Initialize until CleanupAndReturnResult, so a divider makes one division at a
/// time.
template <class TReward>
class ARewardTypeDivider : public ARewardTypeDivider<> {
    REFLECTED_TEMPLATE(ARewardTypeDivider, ARewardTypeDivider<>) {
        FIELD(ShortageDistribution);
        FIELD(AbundanceDistribution);
        FIELD(Steepness);
        FIELD(RandomPortion).Min(0).Max(1);
    }

    RewardList& DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance, int count,
                                  RewardList& destList) override;

    Korrin::ShortageDistribution ShortageDistribution = Korrin::ShortageDistribution::Equidistant;
    Korrin::AbundanceDistribution AbundanceDistribution = Korrin::AbundanceDistribution::Linear;
    float Steepness = 1;         ///< The last bucket's share over the first's.
    float RandomPortion = 0.5f;  ///< Of the units, for LinearWithRandom.
    /// The buckets of the division under way; null between divisions.
    RewardList* DestList = nullptr;

    /// Accepts the reward and remembers what to split; false leaves the buckets alone.
    virtual bool Initialize(const Ref<IRewardInstance>& originalRewardInstance, int count, RewardList& destList) = 0;
    /// Puts `amount` units into the bucket at `index`; `fromLeft` tells which way the units are being placed.
    virtual void FillRewardInstance(int index, int amount, bool fromLeft) = 0;
    /// An empty bucket takes the reward; a multi reward gets it appended; any other becomes a multi reward of both.
    virtual void AddRewardAtIndex(int index, const Ref<IRewardInstance>& rewardInstance);
    /// The units of the remembered reward; 0 when none.
    virtual int GetAvailableAmount() const = 0;
    /// Ends the division: the filled buckets, after which the divider holds no list.
    virtual RewardList& CleanupAndReturnResult();
    virtual void LinearDistribution(int availableAmount, int bucketCount, float steepness);
    virtual void RandomDistribution(int availableAmount, int bucketCount);

private:
    void SpreadAbundance(int availableAmount, int bucketCount);
    void PlaceShortage(int availableAmount, int bucketCount);
};

extern template class ARewardTypeDivider<CurrencyIntRewardInstance>;

/// Divides one reward of a whole currency.
class SingleIntCurrencyDivider final : public ARewardTypeDivider<CurrencyIntRewardInstance> {
    REFLECTED(SingleIntCurrencyDivider);

public:
    bool ShouldApply(const Ref<ABaseCurrencyDefinition>& currency) const;

    CurrencyFilterMode FilterMode = CurrencyFilterMode::NoFilter;
    std::vector<Ref<ABaseCurrencyDefinition>> Currencies;

    /// An int currency reward whose currency the filter lets through.
    bool Initialize(const Ref<IRewardInstance>& originalRewardInstance, int count, RewardList& destList) override;
    int GetAvailableAmount() const override;
    /// A new reward of the remembered currency; `fromLeft` does not matter here.
    void FillRewardInstance(int index, int amount, bool fromLeft) override;
    RewardList& CleanupAndReturnResult() override;
    using ARewardTypeDivider::AddRewardAtIndex;
    /// Adds the amount to a reward of the same currency in the bucket where there is one.
    void AddRewardAtIndex(int index, const Ref<CurrencyIntRewardInstance>& rewardInstance);

private:
    Ref<CurrencyIntRewardInstance> _currencyIntRewardInstance;
};

/// Divides the total of each whole currency in a reward, whose currencies it marks as claimed.
class IntCurrencyDivider final : public ARewardTypeDivider<> {
    REFLECTED(IntCurrencyDivider);

public:
    RewardList& DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance, int count,
                                  RewardList& destList) override;

    /// Splits each currency's total.
    Ref<Korrin::SingleIntCurrencyDivider> SingleIntCurrencyDivider;
};

/// Runs several dividers over one reward.
class RewardDivider final : public Asset {
    REFLECTED(RewardDivider);

public:
    RewardList& DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance, int count,
                                  RewardList& destList) const;
    /// Leaves the list as it is when the definition creates nothing.
    RewardList& DivideToInstances(IRewardDefinition& originalRewardDefinition, int count, RewardList& destList) const;

    std::vector<Ref<ARewardTypeDivider<>>> SingleTypeDividers;
};

}  // namespace Korrin
