#include "Korrin/Rewards/Dividers/RewardDividers.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Korrin {

REFLECT(ARewardTypeDivider<>, Asset) {}

REFLECT(AAmountDivider, ARewardTypeDivider<>) {
    FIELD(ShortageDistribution);
    FIELD(AbundanceDistribution);
    FIELD(Steepness);
    FIELD(RandomPortion).Min(0).Max(1);
}

REFLECT(SingleIntCurrencyDivider, AAmountDivider) {
    FIELD(FilterMode);
    FIELD(Currencies);
}

REFLECT(IntCurrencyDivider, ARewardTypeDivider<>) {
    FIELD(_SingleIntCurrencyDivider).Required();
}

REFLECT(RewardDivider, Asset) {
    FIELD(SingleTypeDividers);
}

void AAmountDivider::DivideToInstances(const Ref<IRewardInstance>& originalRewardInstance, int count,
                                       RewardList& destList) const {
    Division division{nullptr, destList};
    if (!originalRewardInstance || count <= 0 || !Initialize(division, originalRewardInstance, count)) return;
    const int amount = GetAvailableAmount(division);
    if (amount <= 0) return;
    if (std::ssize(destList) < count) destList.resize(count);

    if (amount > count) {
        SpreadAbundance(division, amount, count);
    } else if (amount < count) {
        PlaceShortage(division, amount, count);
    } else {
        for (int i = 0; i < count; ++i) FillRewardInstance(division, i, 1, true);
    }
    division.CleanupAndReturnResult();
}

void AAmountDivider::SpreadAbundance(Division& division, int availableAmount, int bucketCount) const {
    switch (AbundanceDistribution) {
        case Korrin::AbundanceDistribution::Linear:
            return LinearDistribution(division, availableAmount, bucketCount, Steepness);
        case Korrin::AbundanceDistribution::Random: return RandomDistribution(division, availableAmount, bucketCount);
        case Korrin::AbundanceDistribution::LinearWithRandom: {
            const int linear = std::clamp(Math::RoundToInt((1 - RandomPortion) * static_cast<float>(availableAmount)),
                                          bucketCount, availableAmount);
            LinearDistribution(division, linear, bucketCount, Steepness);
            return RandomDistribution(division, availableAmount - linear, bucketCount);
        }
    }
    throw std::out_of_range("AbundanceDistribution");
}

void AAmountDivider::PlaceShortage(Division& division, int availableAmount, int bucketCount) const {
    if (ShortageDistribution == Korrin::ShortageDistribution::FlatRandom) {
        for (const int index : RandomHelper::RandomSortedUniqueRangedArray(availableAmount, 0, bucketCount))
            FillRewardInstance(division, index, 1, true);
        return;
    }
    const float step =
        availableAmount > 1 ? static_cast<float>(bucketCount) / static_cast<float>(availableAmount - 1) : 0;
    float distance = 0;
    for (int unit = 0; unit < availableAmount; ++unit, distance += step) {
        switch (ShortageDistribution) {
            case Korrin::ShortageDistribution::Random:
                FillRewardInstance(division, Random::Range(0, bucketCount), 1, true);
                break;
            case Korrin::ShortageDistribution::FillFromLeft: FillRewardInstance(division, unit, 1, true); break;
            case Korrin::ShortageDistribution::FillFromRight:
                FillRewardInstance(division, bucketCount - 1 - unit, 1, false);
                break;
            case Korrin::ShortageDistribution::Equidistant:
                FillRewardInstance(division, std::max(0, bucketCount - 1 - Math::FloorToInt(distance)), 1, false);
                break;
            default: throw std::out_of_range("ShortageDistribution");
        }
    }
}

// Each share is at least one unit and never more than is left, so the last bucket gets 0 rather than a debt.
void AAmountDivider::LinearDistribution(Division& division, int availableAmount, int bucketCount,
                                        float steepness) const {
    const float first = static_cast<float>(availableAmount) / static_cast<float>(bucketCount) * 2 / (steepness + 1);
    int left = availableAmount;
    for (int i = 0; i < bucketCount - 1; ++i) {
        const float growth = (steepness - 1) * static_cast<float>(i) / static_cast<float>(bucketCount - 1) + 1;
        const int share = std::min(left, std::max(1, Math::RoundToInt(first * growth)));
        FillRewardInstance(division, i, share, true);
        left -= share;
    }
    FillRewardInstance(division, bucketCount - 1, left, true);
}

void AAmountDivider::RandomDistribution(Division& division, int availableAmount, int bucketCount) const {
    const std::vector<int> shares = RandomHelper::RandomValueDistribution(availableAmount, bucketCount);
    for (int i = 0; i < bucketCount; ++i) FillRewardInstance(division, i, shares[i], true);
}

void AAmountDivider::AddRewardAtIndex(RewardList& destList, int index, Ref<IRewardInstance> reward) {
    Ref<IRewardInstance>& bucket = destList[index];
    if (!bucket) {
        bucket = std::move(reward);
    } else if (const auto multi = Cast<IMultiRewardInstance>(bucket)) {
        multi->Rewards().push_back(std::move(reward));
    } else {
        bucket = New<MultiRewardInstance>(RewardList{bucket, reward});
    }
}

bool SingleIntCurrencyDivider::ShouldApply(const Ref<ABaseCurrencyDefinition>& currency) const {
    if (FilterMode == CurrencyFilterMode::NoFilter) return true;
    return (std::ranges::count(Currencies, currency) > 0) == (FilterMode == CurrencyFilterMode::Whitelist);
}

bool SingleIntCurrencyDivider::Accepts(const CurrencyIntRewardInstance& reward) const {
    return ShouldApply(reward.CurrencyDefinition());
}

int SingleIntCurrencyDivider::GetAvailableAmount(const Division& division) const {
    return division.Original ? Remembered(division).Amount() : 0;
}

void SingleIntCurrencyDivider::FillRewardInstance(Division& division, int index, int amount, bool) const {
    AddRewardAtIndex(division.DestList, index,
                     New<CurrencyIntRewardInstance>(Remembered(division).GetCurrencyAmount().CopyWithValue(amount)));
}

void SingleIntCurrencyDivider::AddRewardAtIndex(RewardList& destList, int index,
                                                const Ref<CurrencyIntRewardInstance>& reward) {
    const CurrencyAmount share = reward->GetCurrencyAmount();
    if (const auto same = CurrencyRewardsExtensionMethods::ExtractCurrencyRewardInstance(destList[index],
                                                                                         share.CurrencyDefinition())) {
        same->SetCurrencyAmount(same->GetCurrencyAmount().Add(share));
    } else {
        AAmountDivider::AddRewardAtIndex(destList, index, reward);
    }
}

void IntCurrencyDivider::DivideToInstances(const Ref<IRewardInstance>& reward, int count, RewardList& buckets) const {
    for (const auto& total : CurrencyRewardsExtensionMethods::ExtractAndSumUpCurrencyInstances(reward, true)) {
        _SingleIntCurrencyDivider->DivideToInstances(total, count, buckets);
    }
}

// All but the last divider get a copy: one that sums a reward up in place would otherwise hand the next one too much.
void RewardDivider::DivideToInstances(const Ref<IRewardInstance>& reward, int count, RewardList& buckets) const {
    if (!reward) return;
    for (const Ref<ARewardTypeDivider<>>& divider : SingleTypeDividers) {
        divider->DivideToInstances(&divider == &SingleTypeDividers.back() ? reward : reward->GetCopy(), count, buckets);
    }
}

void RewardDivider::DivideToInstances(IRewardDefinition& definition, int count, RewardList& buckets) const {
    DivideToInstances(definition.TryCreateReward(), count, buckets);
}

}  // namespace Korrin
