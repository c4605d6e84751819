#pragma once

#include "Korrin/Analytics/AnalyticsEvent.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

class ICurrencyRewardInstance;

/// Describes a reward, which may be null, in one text.
namespace RewardsAnalytics {

inline constexpr const char* PARAM_REWARDS = "rewards";

AnalyticsEvent& ParamRewards(AnalyticsEvent& event, const Ref<IRewardInstance>& reward,
                             std::string name = PARAM_REWARDS);
/// The same under another parameter name.
inline AnalyticsEvent& ParamRewards(AnalyticsEvent& event, std::string paramNameOverride,
                                    const Ref<IRewardInstance>& reward) {
    return ParamRewards(event, reward, std::move(paramNameOverride));
}
/// `"coins:150,gems:5"`, quotes included. A reward without parts gives one quote.
std::string GetRewardString(const Ref<IRewardInstance>& reward);

}  // namespace RewardsAnalytics

/// Describes a reward, which may be null, in a number for each currency.
namespace CurrencyRewardsAnalytics {

/// One total for each whole currency. Holders are not opened.
AnalyticsEvent& ParamsCurrenciesGainedFromReward(AnalyticsEvent& event, const Ref<IRewardInstance>& reward);
AnalyticsEvent& ParamCurrencyGained(AnalyticsEvent& event, const ICurrencyRewardInstance* reward);

}  // namespace CurrencyRewardsAnalytics
}  // namespace Korrin
