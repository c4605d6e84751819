#include "Korrin/Rewards/Dividers/RewardDividers.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Korrin {

REFLECT(ARewardTypeDivider, Asset) {}

REFLECT(AAmountDivider, ARewardTypeDivider) {
    FIELD(_ShortageDistribution);
    FIELD(_AbundanceDistribution);
    FIELD(_Steepness);
    FIELD(_RandomPortion);
}

REFLECT(SingleIntCurrencyDivider, AAmountDivider) {
    FIELD(_FilterMode);
    FIELD(_Currencies);
}

REFLECT(IntCurrencyDivider, ARewardTypeDivider) {
    FIELD(_SingleIntCurrencyDivider).Required();
}

REFLECT(RewardDivider, Asset) {
    FIELD(_SingleTypeDividers);
}

void AAmountDivider::DivideToInstances(const Ref<IRewardInstance>& reward, int count, RewardList& buckets) const {
    const int amount = reward ? GetAvailableAmount(*reward) : 0;
    if (amount <= 0 || count <= 0) return;
    if (std::ssize(buckets) < count) buckets.resize(count);

    const Fill fill = [&](int index, int share) { FillRewardInstance(*reward, share, buckets[index]); };
    if (amount > count) return SpreadAbundance(amount, count, fill);
    if (amount < count) return PlaceShortage(amount, count, fill);
    for (int i = 0; i < count; ++i) fill(i, 1);
}

void AAmountDivider::SpreadAbundance(int amount, int count, const Fill& fill) const {
    if (_AbundanceDistribution == AbundanceDistribution::Linear) return LinearDistribution(amount, count, fill);
    if (_AbundanceDistribution == AbundanceDistribution::LinearWithRandom) {
        const int linear =
            std::clamp(Math::RoundToInt((1 - _RandomPortion) * static_cast<float>(amount)), count, amount);
        LinearDistribution(linear, count, fill);
        amount -= linear;
    }
    const std::vector<int> shares = RandomHelper::RandomValueDistribution(amount, count);
    for (int i = 0; i < count; ++i) fill(i, shares[i]);
}

void AAmountDivider::PlaceShortage(int amount, int count, const Fill& fill) const {
    if (_ShortageDistribution == ShortageDistribution::FlatRandom) {
        for (const int index : RandomHelper::RandomSortedUniqueRangedArray(amount, 0, count)) fill(index, 1);
        return;
    }
    const float step = amount > 1 ? static_cast<float>(count) / static_cast<float>(amount - 1) : 0;
    float distance = 0;
    for (int unit = 0; unit < amount; ++unit, distance += step) {
        switch (_ShortageDistribution) {
            case ShortageDistribution::Random: fill(Random::Range(0, count), 1); break;
            case ShortageDistribution::FillFromLeft: fill(unit, 1); break;
            case ShortageDistribution::FillFromRight: fill(count - 1 - unit, 1); break;
            default: fill(std::max(0, count - 1 - Math::FloorToInt(distance)), 1); break;
        }
    }
}

void AAmountDivider::LinearDistribution(int amount, int count, const Fill& fill) const {
    const float first = static_cast<float>(amount) / static_cast<float>(count) * 2 / (_Steepness + 1);
    int left = amount;
    for (int i = 0; i < count - 1; ++i) {
        const float growth = (_Steepness - 1) * static_cast<float>(i) / static_cast<float>(count - 1) + 1;
        const int share = std::min(left, std::max(1, Math::RoundToInt(first * growth)));
        fill(i, share);
        left -= share;
    }
    fill(count - 1, left);
}

void AAmountDivider::AddReward(Ref<IRewardInstance>& bucket, Ref<IRewardInstance> reward) {
    if (!bucket) {
        bucket = std::move(reward);
    } else if (const auto multi = Cast<IMultiRewardInstance>(bucket)) {
        multi->Rewards().push_back(std::move(reward));
    } else {
        bucket = New<MultiRewardInstance>(RewardList{bucket, reward});
    }
}

bool SingleIntCurrencyDivider::ShouldApply(const Ref<ABaseCurrencyDefinition>& currency) const {
    if (_FilterMode == CurrencyFilterMode::NoFilter) return true;
    return (std::ranges::count(_Currencies, currency) > 0) == (_FilterMode == CurrencyFilterMode::Whitelist);
}

int SingleIntCurrencyDivider::GetAvailableAmount(const IRewardInstance& reward) const {
    const auto* whole = Cast<CurrencyIntRewardInstance>(&reward);
    return whole && ShouldApply(whole->CurrencyDefinition()) ? whole->Amount() : 0;
}

void SingleIntCurrencyDivider::FillRewardInstance(const IRewardInstance& original, int amount,
                                                  Ref<IRewardInstance>& bucket) const {
    const CurrencyAmount share = Cast<CurrencyIntRewardInstance>(&original)->GetCurrencyAmount().CopyWithValue(amount);
    if (const auto same =
            CurrencyRewardsExtensionMethods::ExtractCurrencyRewardInstance(bucket, share.CurrencyDefinition())) {
        same->SetCurrencyAmount(same->GetCurrencyAmount().Add(share));
    } else {
        AddReward(bucket, New<CurrencyIntRewardInstance>(share));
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
    for (const Ref<ARewardTypeDivider>& divider : _SingleTypeDividers) {
        divider->DivideToInstances(&divider == &_SingleTypeDividers.back() ? reward : reward->GetCopy(), count,
                                   buckets);
    }
}

void RewardDivider::DivideToInstances(IRewardDefinition& definition, int count, RewardList& buckets) const {
    DivideToInstances(definition.TryCreateReward(), count, buckets);
}

}  // namespace Korrin
