/*
 * Splits the currencies of a reward over a list of buckets. RewardDivider passes the reward to its
 * dividers in turn, and all of them add to the same list. IntCurrencyDivider first sums the reward
 * up by currency, then gives each total to a SingleIntCurrencyDivider, which supplies the amount
 * and the filling for the distribution steps of the base template. A divider keeps the list and
 * the reward as members from Initialize to CleanupAndReturnResult, so it can run only one division
 * at a time.
 */
#include "Korrin/Rewards/Dividers/RewardDividers.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Korrin {

REFLECT(ARewardTypeDivider<>, Asset) {}

REFLECT(SingleIntCurrencyDivider, ARewardTypeDivider<CurrencyIntRewardInstance>) {
    FIELD(FilterMode);
    FIELD(Currencies);
}

REFLECT(IntCurrencyDivider, ARewardTypeDivider<>) {
    FIELD(SingleIntCurrencyDivider).Required();
}

REFLECT(RewardDivider, Asset) {
    FIELD(SingleTypeDividers);
}

template <class TReward>
RewardList& ARewardTypeDivider<TReward>::DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance,
                                                           int count, RewardList& destList) {
    // Initialize comes last because it takes hold of the reward, which must not happen when the
    // count already rules the division out. If it refuses, the list goes back unchanged.
    if (!originalRewardInstance || count <= 0 || !Initialize(originalRewardInstance, count, destList)) return destList;
    DestList = &destList;
    const int amount = GetAvailableAmount();
    // Nothing to share: the division still ends, so the divider lets go of the reward it took.
    if (amount <= 0) return CleanupAndReturnResult();
    // The list only grows. Buckets filled by an earlier division keep their content and are added
    // to, and those beyond the count are not touched.
    if (std::ssize(destList) < count) destList.resize(count);

    if (amount > count) {
        SpreadAbundance(amount, count);
    } else if (amount < count) {
        PlaceShortage(amount, count);
    } else {
        for (int i = 0; i < count; ++i) FillRewardInstance(i, 1, true);
    }
    return CleanupAndReturnResult();
}

template <class TReward>
void ARewardTypeDivider<TReward>::SpreadAbundance(int availableAmount, int bucketCount) {
    switch (AbundanceDistribution) {
        case Korrin::AbundanceDistribution::Linear: return LinearDistribution(availableAmount, bucketCount, Steepness);
        case Korrin::AbundanceDistribution::Random: return RandomDistribution(availableAmount, bucketCount);
        case Korrin::AbundanceDistribution::LinearWithRandom: {
            // With 10 units, 4 buckets and a RandomPortion of 0.3, 7 units are spread linearly and
            // 3 at random. With a portion of 1 the lower bound still keeps 4 for the linear part,
            // one for each bucket. The bounds are in order because this is called only with more
            // units than buckets.
            const int linear = std::clamp(Math::RoundToInt((1 - RandomPortion) * static_cast<float>(availableAmount)),
                                          bucketCount, availableAmount);
            LinearDistribution(linear, bucketCount, Steepness);
            return RandomDistribution(availableAmount - linear, bucketCount);
        }
    }
    throw std::out_of_range("AbundanceDistribution");
}

template <class TReward>
void ARewardTypeDivider<TReward>::PlaceShortage(int availableAmount, int bucketCount) {
    if (ShortageDistribution == Korrin::ShortageDistribution::FlatRandom) {
        for (const int index : RandomHelper::RandomSortedUniqueRangedArray(availableAmount, 0, bucketCount))
            FillRewardInstance(index, 1, true);
        return;
    }
    // Equidistant places 3 units in 7 buckets with a step of 3.5: distances 0, 3.5 and 7 give
    // indexes 6, 3 and -1, the last raised to 0. A single unit has no gap to divide by, so its
    // step is 0 and it lands in the last bucket.
    const float step =
        availableAmount > 1 ? static_cast<float>(bucketCount) / static_cast<float>(availableAmount - 1) : 0;
    float distance = 0;
    for (int unit = 0; unit < availableAmount; ++unit, distance += step) {
        switch (ShortageDistribution) {
            case Korrin::ShortageDistribution::Random:
                // Each unit is drawn on its own, so one bucket can receive several.
                FillRewardInstance(Engine::Random::Range(0, bucketCount), 1, true);
                break;
            case Korrin::ShortageDistribution::FillFromLeft: FillRewardInstance(unit, 1, true); break;
            case Korrin::ShortageDistribution::FillFromRight:
                FillRewardInstance(bucketCount - 1 - unit, 1, false);
                break;
            case Korrin::ShortageDistribution::Equidistant:
                FillRewardInstance(std::max(0, bucketCount - 1 - Math::FloorToInt(distance)), 1, false);
                break;
            default: throw std::out_of_range("ShortageDistribution");
        }
    }
}

// Each share is at least one unit and never more than is left, so the last bucket gets 0 rather than a debt.
template <class TReward>
void ARewardTypeDivider<TReward>::LinearDistribution(int availableAmount, int bucketCount, float steepness) {
    // Growth climbs evenly from 1 to the steepness and so averages (steepness + 1) / 2; dividing
    // by that makes the shares add up to the amount. For 30 units, 4 buckets and a steepness of 2
    // the first share is 5, then follow 7 and 8, and the last bucket takes the remaining 10.
    const float first = static_cast<float>(availableAmount) / static_cast<float>(bucketCount) * 2 / (steepness + 1);
    int left = availableAmount;
    // With a single bucket the loop does not run, which also avoids the division by bucketCount -
    // 1.
    for (int i = 0; i < bucketCount - 1; ++i) {
        const float growth = (steepness - 1) * static_cast<float>(i) / static_cast<float>(bucketCount - 1) + 1;
        const int share = std::min(left, std::max(1, Math::RoundToInt(first * growth)));
        FillRewardInstance(i, share, true);
        left -= share;
    }
    // Takes the remainder instead of a computed share, so rounding neither loses nor adds a unit.
    FillRewardInstance(bucketCount - 1, left, true);
}

template <class TReward>
void ARewardTypeDivider<TReward>::RandomDistribution(int availableAmount, int bucketCount) {
    const std::vector<int> shares = RandomHelper::RandomValueDistribution(availableAmount, bucketCount);
    for (int i = 0; i < bucketCount; ++i) FillRewardInstance(i, shares[i], true);
}

template <class TReward>
void ARewardTypeDivider<TReward>::AddRewardAtIndex(int index, const Ref<IRewardInstance>& rewardInstance) {
    // A reference to the slot, so that the assignments below change the list. A slot is empty,
    // holds one reward, or holds a multi reward; a second reward turns the one into a multi of
    // both.
    Ref<IRewardInstance>& bucket = (*DestList)[index];
    if (!bucket) {
        bucket = rewardInstance;
    } else if (const auto multi = Cast<IMultiRewardInstance>(bucket)) {
        multi->Rewards().push_back(rewardInstance);
    } else {
        bucket = New<MultiRewardInstance>(RewardList{bucket, rewardInstance});
    }
}

template <class TReward>
RewardList& ARewardTypeDivider<TReward>::CleanupAndReturnResult() {
    RewardList& result = *DestList;
    DestList = nullptr;
    return result;
}

// The template's members are defined in this source file, so other files can link only to what is
// instantiated here. Another reward type that uses them needs its own line.
template class ARewardTypeDivider<CurrencyIntRewardInstance>;

bool SingleIntCurrencyDivider::ShouldApply(const Ref<ABaseCurrencyDefinition>& currency) const {
    if (FilterMode == CurrencyFilterMode::NoFilter) return true;
    // Whitelist accepts listed currencies, and the remaining mode accepts those not listed. An
    // empty list therefore shuts out everything in the first case and nothing in the second.
    return (std::ranges::count(Currencies, currency) > 0) == (FilterMode == CurrencyFilterMode::Whitelist);
}

bool SingleIntCurrencyDivider::Initialize(const Ref<IRewardInstance>& originalRewardInstance, int, RewardList&) {
    // Takes a lone int currency reward only. Multi rewards and double currencies are refused, and
    // the list stays as it is.
    const auto currencyReward = Cast<CurrencyIntRewardInstance>(originalRewardInstance);
    if (!currencyReward || !ShouldApply(currencyReward->CurrencyDefinition())) return false;
    // Kept only after the checks have passed, since a refused division ends without the cleanup
    // that would release it.
    _currencyIntRewardInstance = currencyReward;
    return true;
}

int SingleIntCurrencyDivider::GetAvailableAmount() const {
    return _currencyIntRewardInstance ? _currencyIntRewardInstance->Amount() : 0;
}

void SingleIntCurrencyDivider::FillRewardInstance(int index, int amount, bool) {
    // Each share is a new reward with the original's currency, so buckets do not share an object
    // and the original keeps its amount.
    AddRewardAtIndex(
        index, New<CurrencyIntRewardInstance>(_currencyIntRewardInstance->GetCurrencyAmount().CopyWithValue(amount)));
}

RewardList& SingleIntCurrencyDivider::CleanupAndReturnResult() {
    _currencyIntRewardInstance = nullptr;
    return ARewardTypeDivider::CleanupAndReturnResult();
}

void SingleIntCurrencyDivider::AddRewardAtIndex(int index, const Ref<CurrencyIntRewardInstance>& rewardInstance) {
    const CurrencyAmount share = rewardInstance->GetCurrencyAmount();
    // Finds the currency at any depth of the bucket. If the linear pass put 5 there and the random
    // pass adds 2, the bucket ends with one reward of 7 instead of two.
    if (const auto same = CurrencyRewardsExtensionMethods::ExtractCurrencyRewardInstance((*DestList)[index],
                                                                                         share.CurrencyDefinition())) {
        same->SetCurrencyAmount(same->GetCurrencyAmount().Add(share));
    } else {
        ARewardTypeDivider::AddRewardAtIndex(index, rewardInstance);
    }
}

RewardList& IntCurrencyDivider::DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance, int count,
                                                  RewardList& destList) {
    // The totals are written into the reward passed in, and its currency rewards are marked
    // claimed, before the first one is divided.
    for (const auto& total :
         CurrencyRewardsExtensionMethods::ExtractAndSumUpCurrencyInstances(originalRewardInstance, true)) {
        SingleIntCurrencyDivider->DivideToInstances(total, count, destList);
    }
    return destList;
}

// All but the last divider get a copy: one that sums a reward up in place would otherwise hand the next one too much.
RewardList& RewardDivider::DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance, int count,
                                             RewardList& destList) const {
    if (!originalRewardInstance) return destList;
    for (const Ref<ARewardTypeDivider<>>& divider : SingleTypeDividers) {
        // Compares addresses of list slots, not the dividers, so a divider listed twice still
        // counts as last only at the end. The loop must therefore go by reference.
        const bool last = &divider == &SingleTypeDividers.back();
        divider->DivideToInstances(last ? originalRewardInstance : originalRewardInstance->GetCopy(), count, destList);
    }
    return destList;
}

RewardList& RewardDivider::DivideToInstances(IRewardDefinition& originalRewardDefinition, int count,
                                             RewardList& destList) const {
    const Ref<IRewardInstance> reward = originalRewardDefinition.TryCreateReward();
    // A definition may create nothing, and the list is then returned as it came.
    return reward ? DivideToInstances(reward, count, destList) : destList;
}

}  // namespace Korrin
