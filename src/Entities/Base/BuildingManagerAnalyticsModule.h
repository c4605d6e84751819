/*
 * Declares the listener that reports building announcements, together with the event and parameter
 * names it sends. The handlers are private because they are reached through the registrations made
 * in RegisterListeners, and they share LogBuildingEvent for the building id.
 */
#pragma once

#include "Entities/Base/BuildingEvents.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Entities {

/// Reports the base map's buildings: upgrades, finishing now, generators and offline earnings.
class BuildingManagerAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(BuildingManagerAnalyticsModule);

public:
    // These strings are what the reports carry, so changing one renames the event or parameter in
    // the data, while renaming the constant does not.
    static constexpr const char* EVENT_UPGRADE_STARTED = "building_upgrade_started";
    static constexpr const char* EVENT_UPGRADE_FINISH_NOW = "building_upgrade_finish_now";
    static constexpr const char* EVENT_OFFLINE_EARNINGS_CLAIMED = "offline_earnings_claimed";
    static constexpr const char* EVENT_CURRENCY_GENERATOR_CLAIMED = "currency_generator_claimed";
    // The text says that the generator expired; the number of slots travels in
    // PARAM_CURRENCY_GENERATOR_SLOTS_EXPIRED.
    static constexpr const char* EVENT_CURRENCY_GENERATOR_SLOTS_EXPIRED = "currency_generator_expired";
    static constexpr const char* EVENT_CURRENCY_GENERATOR_SKIP = "currency_generator_skipped";
    static constexpr const char* PARAM_BUILDING_ID = "building_id";
    // Shared by the upgrade start and the instant finish, with the same meaning in both: the level
    // being reached.
    static constexpr const char* PARAM_BUILDING_LEVEL = "level";
    static constexpr const char* PARAM_OFFLINE_EARNINGS_PROGRESS = "progress";
    static constexpr const char* PARAM_CURRENCY_GENERATOR_SLOTS_CLAIMED = "slots_claimed";
    static constexpr const char* PARAM_CURRENCY_GENERATOR_TOTAL_IN_INVENTORY = "curr_in_inventory";
    static constexpr const char* PARAM_CURRENCY_GENERATOR_SLOTS_EXPIRED = "slots_expired";
    static constexpr const char* PARAM_UPGRADE_SECONDS_REMAINING = "seconds_remaining";

    /// One handler per building announcement, after the base's own.
    void RegisterListeners() override;

private:
    void OnUpgradeStarted(const BuildingUpgradeStartedEvent& event);
    void OnOfflineEarningsClaimed(const OfflineEarningsClaimedEvent& event);
    void OnGeneratorClaimed(const CurrencyGeneratorClaimedEvent& event);
    void OnFinishNow(const UpgradeFinishNowEvent& event);
    void OnGeneratorExpired(const CurrencyGeneratorExpiredEvent& event);
    void OnGeneratorSkipped(const CurrencyGeneratorSkippedEvent& event);

    // Logs the named event with the building's id and returns it for further parameters. A null
    // building is reported as "unknown".
    AnalyticsEvent& LogBuildingEvent(const char* name, const ABaseBuildingEvent& event) const;
};

}  // namespace Entities
