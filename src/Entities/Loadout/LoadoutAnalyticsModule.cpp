/*
 * Turns each upgrade event into one analytics event that carries the tower's id, the level reached
 * and both costs.
 */
#include "Entities/Loadout/LoadoutAnalyticsModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/LoadoutEvents.h"
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"

namespace Entities {

REFLECT(LoadoutAnalyticsModule, AAnalyticsModule) {}

void LoadoutAnalyticsModule::RegisterListeners() {
    RegisterEventHandler(&LoadoutAnalyticsModule::OnRedadUpgraded);
}

void LoadoutAnalyticsModule::OnRedadUpgraded(const EventLoadoutRedadUpgraded& upgrade) {
    AnalyticsEvent& event = LogEvent(EVENT_LOADOUT_REDAD_UPGRADED)
                                .Param(PARAM_REDAD_ID, upgrade.Redad->GetAnalyticsID().ToString())
                                .Param("level", upgrade.Level);
    // Works on the event logged above through its reference, so the costs join that entry instead
    // of making a second one.
    CurrencyAnalytics::ParamCurrencySpent(event, upgrade.CurrencyCost)
        .Param(PARAM_MATERIALS_SPENT, upgrade.MaterialCost);
}

}  // namespace Entities
