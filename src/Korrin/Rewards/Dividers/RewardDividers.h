#pragma once

#include "Korrin/Rewards/RewardDefinition.h"

// A divider pays a total out over slots: 100 coins over 4 might become 10, 20, 30 and 40. It adds to a list of buckets,
// which it grows to `count` if it has anything to put in; an empty bucket is null.

namespace Korrin {

class ABaseCurrencyDefinition;

/// Divides the rewards of one kind, and leaves the buckets alone for any other.
class ARewardTypeDivider : public Asset {
    REFLECTED(ARewardTypeDivider);

public:
    virtual void DivideToInstances(const Ref<IRewardInstance>& reward, int count, RewardList& buckets) const = 0;
};

/// How units are placed when there are fewer than buckets.
enum class ShortageDistribution { Random, FlatRandom, FillFromLeft, FillFromRight, Equidistant };
/// How they are spread when there are more.
enum class AbundanceDistribution { Linear, Random, LinearWithRandom };

/// Divides a reward that is a whole number of units.
class AAmountDivider : public ARewardTypeDivider {
    REFLECTED(AAmountDivider);

public:
    void DivideToInstances(const Ref<IRewardInstance>& reward, int count, RewardList& buckets) const override;

protected:
    /// 0 for a reward that is not this divider's business.
    virtual int GetAvailableAmount(const IRewardInstance& reward) const = 0;
    virtual void FillRewardInstance(const IRewardInstance& original, int amount,
                                    Ref<IRewardInstance>& bucket) const = 0;
    static void AddReward(Ref<IRewardInstance>& bucket, Ref<IRewardInstance> reward);

private:
    using Fill = std::function<void(int index, int amount)>;

    void SpreadAbundance(int amount, int count, const Fill& fill) const;
    void PlaceShortage(int amount, int count, const Fill& fill) const;
    void LinearDistribution(int amount, int count, const Fill& fill) const;

    ShortageDistribution _ShortageDistribution = ShortageDistribution::Equidistant;
    AbundanceDistribution _AbundanceDistribution = AbundanceDistribution::Linear;
    float _Steepness = 1;         ///< The last bucket's share over the first's.
    float _RandomPortion = 0.5f;  ///< Of the units, for LinearWithRandom.
};

enum class CurrencyFilterMode { NoFilter, Whitelist, Blacklist };

/// Divides one reward of a whole currency.
class SingleIntCurrencyDivider final : public AAmountDivider {
    REFLECTED(SingleIntCurrencyDivider);

public:
    bool ShouldApply(const Ref<ABaseCurrencyDefinition>& currency) const;

private:
    int GetAvailableAmount(const IRewardInstance& reward) const override;
    void FillRewardInstance(const IRewardInstance& original, int amount, Ref<IRewardInstance>& bucket) const override;

    CurrencyFilterMode _FilterMode = CurrencyFilterMode::NoFilter;
    std::vector<Ref<ABaseCurrencyDefinition>> _Currencies;
};

/// Divides the total of each whole currency in a reward, whose currencies it marks as claimed.
class IntCurrencyDivider final : public ARewardTypeDivider {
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

private:
    std::vector<Ref<ARewardTypeDivider>> _SingleTypeDividers;
};

}  // namespace Korrin
