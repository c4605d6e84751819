/*
 * Turns equipment events into analytics entries. RegisterListeners binds one handler to each event
 * type, and each handler logs an entry under a name from the header and fills in its parameters.
 * Missing objects are reported as empty IDs instead of being dropped, so an entry keeps the same
 * parameters. A quick upgrade arrives as one event per item, without prices, followed by one event
 * with the price of the whole order.
 */
#include "Entities/SocketedEquipment/SocketedEquipmentAnalyticsModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentEvents.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"

namespace Entities {

REFLECT(SocketedEquipmentAnalyticsModule, AAnalyticsModule) {}

/// Empty for a missing object.
static std::string IdOf(const AAnalyticsDefinition* definition) {
    // Takes the common base of the definitions, so that item types, bonuses, sets and rarities
    // share one null test.
    return definition ? definition->GetAnalyticsID().ToString() : "";
}

static std::string ItemIdOf(const Ref<EquipmentItemInstance>& item) {
    // A missing item and an item without a type both end as a null definition, and so as an empty
    // ID.
    return IdOf(item ? item->ItemTypeDefinition().Get() : nullptr);
}

void SocketedEquipmentAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    // The event is told by the handler's parameter type. A new handler stays silent until it is
    // registered here.
    RegisterEventHandler(&SocketedEquipmentAnalyticsModule::OnLeveledUp);
    RegisterEventHandler(&SocketedEquipmentAnalyticsModule::OnQuickUpgradeItemLeveledUp);
    RegisterEventHandler(&SocketedEquipmentAnalyticsModule::OnQuickUpgradeUsed);
    RegisterEventHandler(&SocketedEquipmentAnalyticsModule::OnGemEquipped);
    RegisterEventHandler(&SocketedEquipmentAnalyticsModule::OnGemsMerged);
}

void SocketedEquipmentAnalyticsModule::OnLeveledUp(const EventEquipmentLeveledUp& event) {
    // The reference is kept because the number of prices varies: each one is appended to the same
    // entry after the fixed parameters.
    AnalyticsEvent& logged = LogEvent(EVENT_EQUIP_ITEM_LEVEL_UP)
                                 .Param(PARAM_ITEM_ID, ItemIdOf(event.EquipmentItemInstance))
                                 .Param(PARAM_LEVEL_FROM, event.FromLevel)
                                 .Param(PARAM_LEVEL_TO, event.ToLevel);
    for (const CurrencyAmount& price : event.Prices) CurrencyAnalytics::ParamCurrencySpent(logged, price);
}

void SocketedEquipmentAnalyticsModule::OnQuickUpgradeItemLeveledUp(
    const EventEquipmentQuickUpgradeItemLeveledUp& event) {
    // Carries no currencies: the cost is known for the order as a whole and is logged by
    // OnQuickUpgradeUsed. Adding it here as well would count the spending twice.
    LogEvent(EVENT_EQUIP_ITEM_QUICK_UPGRADE_LEVEL_UP)
        .Param(PARAM_ITEM_ID, ItemIdOf(event.EquipmentItemInstance))
        .Param(PARAM_LEVEL_FROM, event.FromLevel)
        .Param(PARAM_LEVEL_TO, event.ToLevel);
}

void SocketedEquipmentAnalyticsModule::OnQuickUpgradeUsed(const EventQuickUpgradeUsed& event) {
    AnalyticsEvent& logged = LogEvent(EVENT_QUICK_UPGRADE_USED);
    // These are the order's totals, one amount per currency, however many items were raised.
    for (const CurrencyAmount& price : event.Prices) CurrencyAnalytics::ParamCurrencySpent(logged, price);
}

void SocketedEquipmentAnalyticsModule::OnGemEquipped(const EventGemEquipped& event) {
    LogEvent(EVENT_GEM_EQUIPPED)
        .Param(PARAM_ITEM_ID, ItemIdOf(event.EquipmentItemInstance))
        .Param(PARAM_GEM_ID, event.GemInstance ? event.GemInstance->AnalyticsID() : "")
        .Param(PARAM_GEM_BONUS_ID, IdOf(event.GemInstance ? event.GemInstance->BonusDefinition().Get() : nullptr))
        .Param(PARAM_EQUIPMENT_SET_ID, IdOf(event.EquipmentSet.Get()));
}

void SocketedEquipmentAnalyticsModule::OnGemsMerged(const EventGemsMerged& event) {
    LogEvent(EVENT_GEMS_MERGED)
        .Param(PARAM_REWARDS_COUNT, event.RewardCount)
        .Param(PARAM_BEST_RARITY, IdOf(event.BestRarity.Get()));
}

}  // namespace Entities
