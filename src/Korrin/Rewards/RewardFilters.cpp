#include "Korrin/Rewards/RewardFilters.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Korrin {

REFLECT(MultiRewardFilter, Object) {
    FIELD(_Operation);
    FIELD(_Filters);
}

REFLECT(RewardFilterDefinition, Asset) {
    FIELD(_Filter);
    FIELD(_DefaultValue);
}

REFLECT(CurrencyRewardFilter, Object) {
    FIELD(_FilterType);
    FIELD(_CurrencyDefinitions);
}

bool MultiRewardFilter::Evaluate(const IRewardInstance& reward) const {
    const auto passes = [&](const Ref<IRewardFilter>& filter) { return filter->Evaluate(reward); };
    return _Operation == Operation::And ? std::ranges::all_of(_Filters, passes) : std::ranges::any_of(_Filters, passes);
}

bool CurrencyRewardFilter::Evaluate(const IRewardInstance& reward) const {
    const auto* currencyReward = Cast<ACurrencyRewardInstance>(&reward);
    if (!currencyReward) return false;
    const bool listed = std::ranges::count(_CurrencyDefinitions, currencyReward->CurrencyDefinition()) > 0;
    return listed == (_FilterType == ListFilterType::Whitelist);
}

}  // namespace Korrin
