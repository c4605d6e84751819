/*
 * Declares an analytics module with a handler for tower upgrades and the names it reports under.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Entities {

struct EventLoadoutRedadUpgraded;

/// Reports each upgrade of a tower, with what it cost.
class LoadoutAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(LoadoutAnalyticsModule);

public:
    // Recorded data carries these strings, so a renamed one no longer matches what was logged
    // before.
    static constexpr const char* EVENT_LOADOUT_REDAD_UPGRADED = "loadout_redad_upgraded";
    static constexpr const char* PARAM_REDAD_ID = "redad_id";
    static constexpr const char* PARAM_MATERIALS_SPENT = "materials_spent";

private:
    void RegisterListeners() override;
    void OnRedadUpgraded(const EventLoadoutRedadUpgraded& upgrade);
};

}  // namespace Entities
