/*
 * Turns each talent upgrade event into one analytics event with the talent's id, its new level and
 * the sum of all levels.
 */
#include "Entities/Talents/TalentsAnalyticsModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Talents/TalentManager.h"

namespace Entities {

REFLECT(TalentsAnalyticsModule, AAnalyticsModule) {}

void TalentsAnalyticsModule::RegisterListeners() {
    // No event type is named here; only the handler's parameter tells it.
    RegisterEventHandler(&TalentsAnalyticsModule::OnTalentUpgraded);
}

void TalentsAnalyticsModule::OnTalentUpgraded(const TalentUpgradeEvent& upgrade) {
    LogConversionEvent(EVENT_TALENT_UPGRADED)
        .Param(PARAM_TALENT_ID, upgrade.TalentID)
        .Param(PARAM_TALENT_LEVEL, upgrade.Level)
        .Param(PARAM_TALENT_TOTAL_LEVEL, TotalLevelOf(upgrade.AllTalents));
}

}  // namespace Entities
