/*
 * Declares the listener for talent upgrades, with the names under which it logs them.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Entities {

// A declaration is enough, as the handler takes the event by reference.
struct TalentUpgradeEvent;

/// Reports each level that a talent gains.
class TalentsAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(TalentsAnalyticsModule);

public:
    // Logged data carries these names, so a renamed one no longer matches earlier entries.
    static constexpr const char* EVENT_TALENT_UPGRADED = "talent_upgraded";
    static constexpr const char* PARAM_TALENT_ID = "talent_id";
    static constexpr const char* PARAM_TALENT_LEVEL = "talent_level";
    static constexpr const char* PARAM_TALENT_TOTAL_LEVEL = "talent_total_level";

private:
    void RegisterListeners() override;
    void OnTalentUpgraded(const TalentUpgradeEvent& upgrade);
};

}  // namespace Entities
