/*
 * Writes a reward into an analytics event, either as one text of its parts or as a number for each
 * whole currency. For the text, the reward lists its own parts and GetRewardString sums them by
 * id. For the numbers, the event itself carries the running totals, so amounts already on it are
 * merged with the new ones.
 */
#include "Korrin/Rewards/RewardsAnalytics.h"

#include "Engine/Core/OrderedMap.h"
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"

namespace Korrin {

AnalyticsEvent& RewardsAnalytics::ParamRewards(AnalyticsEvent& event, const Ref<IRewardInstance>& reward,
                                               std::string name) {
    return event.Param(std::move(name), GetRewardString(reward));
}

std::string RewardsAnalytics::GetRewardString(const Ref<IRewardInstance>& reward) {
    if (!reward) return {};
    std::vector<AnalyticsRewardData> parts;
    reward->PopulateAnalyticsRewardData(parts);
    OrderedMap<std::string, int64_t> totals;
    // Parts that share an id become one entry: coins 100 and coins 50 give coins:150.
    for (const AnalyticsRewardData& part : parts) totals[part.AnalyticsId] += part.Amount;

    std::string text = "\"";
    for (const auto& [id, total] : totals) text += fmt::format("{0}:{1},", id, total);
    // Each entry ends in a comma, so the last one is overwritten with the closing quote.
    text.back() = '"';
    return text;
}

AnalyticsEvent& CurrencyRewardsAnalytics::ParamsCurrenciesGainedFromReward(AnalyticsEvent& event,
                                                                           const Ref<IRewardInstance>& reward) {
    for (const auto& each : CurrencyRewardsExtensionMethods::ExtractCurrencyRewards(reward)) {
        if (!each->CurrencyDefinition() || !each->CurrencyDefinition()->IsWhole()) continue;
        std::string name = CurrencyAnalytics::GetCurrencyGainedParamID(*each->CurrencyDefinition());
        int64_t total = each->Amount();
        // An int already under this name, even from before this call, is added in and its
        // parameter erased: 100 and then 50 leave a single 150.
        const auto earlier = std::ranges::find(event.Parameters, name, &AnalyticsParameter::ParameterName);
        if (earlier != event.Parameters.end() && std::holds_alternative<int>(earlier->Value)) {
            total += std::get<int>(earlier->Value);
            event.Parameters.erase(earlier);
        }
        // The sum is kept in 64 bits, so a total beyond the range of int is clamped here instead
        // of wrapping.
        event.Param(std::move(name), Math::SaturateToInt(total));
    }
    return event;
}

// A null reward adds no parameter and hands the event back for chaining.
AnalyticsEvent& CurrencyRewardsAnalytics::ParamCurrencyGained(AnalyticsEvent& event,
                                                              const ICurrencyRewardInstance* reward) {
    return reward ? CurrencyAnalytics::ParamCurrencyGained(event, reward->GetCurrencyAmount()) : event;
}

}  // namespace Korrin
