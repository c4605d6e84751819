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
    virtual void DivideToInstances(const Ref<IRewardInstance>& reward, int count, RewardList& buckets) const = 0;
};

/// How units are placed when there are fewer than buckets.
enum class ShortageDistribution { Random, FlatRandom, FillFromLeft, FillFromRight, Equidistant };
/// How they are spread when there are more.
enum class AbundanceDistribution { Linear, Random, LinearWithRandom };

/// Divides a reward that is a whole number of units: the authored settings and the splitting.
class AAmountDivider : public ARewardTypeDivider<> {
    REFLECTED(AAmountDivider);

public:
    void DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance, int count,
                           RewardList& destList) const override;

    Korrin::ShortageDistribution ShortageDistribution = Korrin::ShortageDistribution::Equidistant;
    Korrin::AbundanceDistribution AbundanceDistribution = Korrin::AbundanceDistribution::Linear;
    float Steepness = 1;         ///< The last bucket's share over the first's.
    float RandomPortion = 0.5f;  ///< Of the units, for LinearWithRandom.

protected:
    /// What one division fills: the buckets, and the reward that it divides. A division keeps nothing on the divider,
    /// so one divider may serve several at once.
    struct Division {
        Ref<IRewardInstance> Original;  ///< What Initialize accepted; null once the division has ended.
        RewardList& DestList;

        /// Ends the division: the reward is forgotten, and the filled buckets are what it hands back.
        RewardList& CleanupAndReturnResult() {
            Original = nullptr;
            return DestList;
        }
    };

    /// Accepts the reward and remembers it in the division; false leaves the buckets alone.
    virtual bool Initialize(Division& division, const Ref<IRewardInstance>& originalRewardInstance,
                            int count) const = 0;
    /// The units of the remembered reward; 0 when none.
    virtual int GetAvailableAmount(const Division& division) const = 0;
    /// Puts `amount` units into the bucket at `index`; `fromLeft` tells which way the units are being placed.
    virtual void FillRewardInstance(Division& division, int index, int amount, bool fromLeft) const = 0;
    /// An empty bucket takes the reward; a multi reward gets it appended; any other becomes a multi reward of both.
    static void AddRewardAtIndex(RewardList& destList, int index, Ref<IRewardInstance> reward);
    void LinearDistribution(Division& division, int availableAmount, int bucketCount, float steepness) const;
    void RandomDistribution(Division& division, int availableAmount, int bucketCount) const;

private:
    void SpreadAbundance(Division& division, int availableAmount, int bucketCount) const;
    void PlaceShortage(Division& division, int availableAmount, int bucketCount) const;
};

/// A divider of one kind of reward: it accepts a TReward that Accepts() lets through, and nothing else.
template <class TReward>
class ARewardTypeDivider : public AAmountDivider {
protected:
    bool Initialize(Division& division, const Ref<IRewardInstance>& originalRewardInstance, int) const final {
        const Ref<TReward> typed = Cast<TReward>(originalRewardInstance);
        if (!typed || !Accepts(*typed)) return false;
        division.Original = typed;
        return true;
    }
    virtual bool Accepts(const TReward& reward) const = 0;
    /// The reward that Initialize accepted.
    static const TReward& Remembered(const Division& division) {
        return dynamic_cast<const TReward&>(*division.Original);
    }
};

/// Divides one reward of a whole currency.
class SingleIntCurrencyDivider final : public ARewardTypeDivider<CurrencyIntRewardInstance> {
    REFLECTED(SingleIntCurrencyDivider);

public:
    bool ShouldApply(const Ref<ABaseCurrencyDefinition>& currency) const;

    CurrencyFilterMode FilterMode = CurrencyFilterMode::NoFilter;
    std::vector<Ref<ABaseCurrencyDefinition>> Currencies;

private:
    bool Accepts(const CurrencyIntRewardInstance& reward) const override;
    int GetAvailableAmount(const Division& division) const override;
    void FillRewardInstance(Division& division, int index, int amount, bool fromLeft) const override;
    /// Adds the amount to a reward of the same currency in the bucket where there is one.
    static void AddRewardAtIndex(RewardList& destList, int index, const Ref<CurrencyIntRewardInstance>& reward);
};

/// Divides the total of each whole currency in a reward, whose currencies it marks as claimed.
class IntCurrencyDivider final : public ARewardTypeDivider<> {
    REFLECTED(IntCurrencyDivider);

public:
    void DivideToInstances(const Ref<IRewardInstance>& reward, int count, RewardList& buckets) const override;

private:
    Ref<SingleIntCurrencyDivider> _SingleIntCurrencyDivider;
};

/// Runs several dividers over one reward.
class RewardDivider final : public Asset {
    REFLECTED(RewardDivider);

public:
    void DivideToInstances(const Ref<IRewardInstance>& reward, int count, RewardList& buckets) const;
    void DivideToInstances(IRewardDefinition& definition, int count, RewardList& buckets) const;

    std::vector<Ref<ARewardTypeDivider<>>> SingleTypeDividers;
};

}  // namespace Korrin
