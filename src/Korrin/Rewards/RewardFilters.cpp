/*
 * Decides whether a reward passes a condition. Filters form a tree: MultiRewardFilter combines the
 * answers of its children, the definition and its holder forward to another filter, and
 * CurrencyRewardFilter answers from the reward itself. Evaluation changes neither the filters nor
 * the reward.
 */
#include "Korrin/Rewards/RewardFilters.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Korrin {

// Content writes the fields with a capital; a later spelling with an underscore is still read too.
REFLECT(MultiRewardFilter, Object) {
    FIELD(operation).Alias("Operation").Alias("_Operation");
    FIELD(filters).Alias("Filters").Alias("_Filters");
}

REFLECT(RewardFilterDefinition, Asset) {
    FIELD(filter).Alias("Filter").Alias("_Filter");
    FIELD(defaultValue).Alias("DefaultValue").Alias("_DefaultValue");
}

REFLECT(RewardFilterDefinitionHolder, Object) {
    // Required because the holder's Evaluate() uses the definition without a null test, whereas
    // RewardFilterDefinition falls back on defaultValue when it has no filter.
    FIELD(definition).Required().Alias("Definition").Alias("_Definition");
}

REFLECT(CurrencyRewardFilter, Object) {
    FIELD(filterType).Alias("FilterType").Alias("_FilterType");
    FIELD(currencyDefinitions).Alias("CurrencyDefinitions").Alias("_CurrencyDefinitions");
}

bool MultiRewardFilter::Evaluate(const IRewardInstance& reward) const {
    const auto passes = [&](const Ref<IRewardFilter>& each) { return each->Evaluate(reward); };
    // Both forms stop at the first child that settles the answer. With no children, And passes
    // every reward and Or passes none.
    switch (operation) {
        case Operation::And: return std::ranges::all_of(filters, passes);
        case Operation::Or: return std::ranges::any_of(filters, passes);
    }
    throw std::out_of_range("Unknown MultiRewardFilter operation");
}

bool CurrencyRewardFilter::Evaluate(const IRewardInstance& reward) const {
    const auto* currencyReward = Cast<ICurrencyRewardInstance>(&reward);
    // This comes before the list type is looked at, so even a blacklist refuses a reward that is
    // not a currency. An empty blacklist passes every currency reward, an empty whitelist none.
    if (!currencyReward) return false;
    const bool listed = std::ranges::count(currencyDefinitions, currencyReward->CurrencyDefinition()) > 0;
    switch (filterType) {
        case ListFilterType::Whitelist: return listed;
        case ListFilterType::Blacklist: return !listed;
    }
    throw std::out_of_range("Unknown ListFilterType");
}

}  // namespace Korrin
