/*
 * Turns the building announcements into analytics events. RegisterListeners binds one handler to
 * each announcement type. The handlers start with LogBuildingEvent, which logs the event with its
 * building id, and then add their own parameters through the reference it returns.
 */
#include "Entities/Base/BuildingManagerAnalyticsModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/RewardsAnalytics.h"

namespace Entities {

REFLECT(BuildingManagerAnalyticsModule, AAnalyticsModule) {}

void BuildingManagerAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    RegisterEventHandler(&BuildingManagerAnalyticsModule::OnUpgradeStarted);
    RegisterEventHandler(&BuildingManagerAnalyticsModule::OnOfflineEarningsClaimed);
    RegisterEventHandler(&BuildingManagerAnalyticsModule::OnGeneratorClaimed);
    RegisterEventHandler(&BuildingManagerAnalyticsModule::OnFinishNow);
    RegisterEventHandler(&BuildingManagerAnalyticsModule::OnGeneratorExpired);
    RegisterEventHandler(&BuildingManagerAnalyticsModule::OnGeneratorSkipped);
}

AnalyticsEvent& BuildingManagerAnalyticsModule::LogBuildingEvent(const char* name,
                                                                 const ABaseBuildingEvent& event) const {
    // An announcement without a building is still reported, under this id, and leaves an error in
    // the log.
    std::string id = "unknown";
    if (event.Building) {
        id = event.Building->GetAnalyticsID().ToString();
    } else {
        Debug::LogError("Building is null in GetBuildingIdParam", this);
    }
    // The event is already logged when it is returned, yet callers go on adding parameters to the
    // same object, so they must keep the reference and not a copy.
    return LogEvent(name).Param(PARAM_BUILDING_ID, std::move(id));
}

void BuildingManagerAnalyticsModule::OnUpgradeStarted(const BuildingUpgradeStartedEvent& event) {
    // The level is the one being reached: an upgrade from 2 to 3 reports 3, and a construction
    // reports 1.
    AnalyticsEvent& logged = LogBuildingEvent(EVENT_UPGRADE_STARTED, event).Param(PARAM_BUILDING_LEVEL, event.Level);
    // An upgrade may cost several currencies, and each is added to the same event. An empty list
    // adds nothing.
    for (const CurrencyAmount& spent : event.SpentCurrencies) CurrencyAnalytics::ParamCurrencySpent(logged, spent);
}

void BuildingManagerAnalyticsModule::OnOfflineEarningsClaimed(const OfflineEarningsClaimedEvent& event) {
    // Progress goes out as a share, not a percentage: half of the intervals is reported as 0.5.
    AnalyticsEvent& logged = LogBuildingEvent(EVENT_OFFLINE_EARNINGS_CLAIMED, event)
                                 .Param(PARAM_OFFLINE_EARNINGS_PROGRESS, static_cast<double>(event.Progress));
    RewardsAnalytics::ParamRewards(logged, event.RewardsClaimed);
}

void BuildingManagerAnalyticsModule::OnGeneratorClaimed(const CurrencyGeneratorClaimedEvent& event) {
    AnalyticsEvent& logged = LogBuildingEvent(EVENT_CURRENCY_GENERATOR_CLAIMED, event)
                                 .Param(PARAM_CURRENCY_GENERATOR_SLOTS_CLAIMED, event.SlotsClaimed);
    RewardsAnalytics::ParamRewards(logged, event.Reward);
    // The total is taken from the announcement as it stands; the inventory is not read here.
    logged.Param(PARAM_CURRENCY_GENERATOR_TOTAL_IN_INVENTORY, event.TotalCurrencyInInventory);
}

void BuildingManagerAnalyticsModule::OnFinishNow(const UpgradeFinishNowEvent& event) {
    AnalyticsEvent& logged = LogBuildingEvent(EVENT_UPGRADE_FINISH_NOW, event).Param(PARAM_BUILDING_LEVEL, event.Level);
    CurrencyAnalytics::ParamCurrencySpent(logged, event.Cost);
    // This is just the seconds part of the time left: with 2 minutes and 5 seconds to go, the
    // value is 5.
    logged.Param(PARAM_UPGRADE_SECONDS_REMAINING, event.SecondsRemaining);
}

void BuildingManagerAnalyticsModule::OnGeneratorExpired(const CurrencyGeneratorExpiredEvent& event) {
    LogBuildingEvent(EVENT_CURRENCY_GENERATOR_SLOTS_EXPIRED, event)
        .Param(PARAM_CURRENCY_GENERATOR_SLOTS_EXPIRED, event.SlotsExpired);
}

void BuildingManagerAnalyticsModule::OnGeneratorSkipped(const CurrencyGeneratorSkippedEvent& event) {
    AnalyticsEvent& logged = LogBuildingEvent(EVENT_CURRENCY_GENERATOR_SKIP, event);
    // The cost is handed on without a check, and it is none when a video paid for the skip.
    CurrencyAnalytics::ParamCurrencySpent(logged, event.Cost);
}

}  // namespace Entities
