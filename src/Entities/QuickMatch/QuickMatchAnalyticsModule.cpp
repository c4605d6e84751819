/*
 * Turns each QuickMatchEvent into one analytics event: RegisterListeners subscribes the handler,
 * which logs the advert flag and then adds rewards and cost to that same event.
 */
#include "Entities/QuickMatch/QuickMatchAnalyticsModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/QuickMatch/QuickMatchDefinitions.h"
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"
#include "Korrin/Rewards/RewardsAnalytics.h"

namespace Entities {

REFLECT(QuickMatchAnalyticsModule, AAnalyticsModule) {}

void QuickMatchAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    RegisterEventHandler(&QuickMatchAnalyticsModule::OnQuickMatch);
}

void QuickMatchAnalyticsModule::OnQuickMatch(const QuickMatchEvent& match) {
    AnalyticsEvent& event = LogEvent(PARAM_QUICK_MATCH).Param(PARAM_AD_WATCHED, match.AdWatched);
    // The inner call runs first and hands on the event, so the rewards are added before the
    // currency spent.
    CurrencyAnalytics::ParamCurrencySpent(RewardsAnalytics::ParamRewards(event, match.Rewards), match.CurrencySpent);
}

}  // namespace Entities
