#include "Korrin/Rewards/RewardFilters.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Korrin {

// Filters were first written with lower-case names, which content and JSON still read.
REFLECT(MultiRewardFilter, Object) {
    FIELD(_Operation).Alias("operation");
    FIELD(_Filters).Alias("filters");
}

REFLECT(RewardFilterDefinition, Asset) {
    FIELD(_Filter).Alias("filter");
    FIELD(_DefaultValue).Alias("defaultValue");
}

REFLECT(RewardFilterDefinitionHolder, Object) {
    FIELD(_Definition).Required().Alias("definition");
}

REFLECT(CurrencyRewardFilter, Object) {
    FIELD(_FilterType).Alias("filterType");
    FIELD(_CurrencyDefinitions).Alias("currencyDefinitions");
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
