/*
 * Declares the listener that reports equipment events to analytics, together with the event and
 * parameter names it logs them under. The base class calls for the handlers through
 * RegisterListeners, and the handlers share no state of their own.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Entities {

// The handlers take the events by reference, so declarations are enough here; the source file
// includes the full types.
struct EventEquipmentLeveledUp;
struct EventEquipmentQuickUpgradeItemLeveledUp;
struct EventGemEquipped;
struct EventGemsMerged;
struct EventQuickUpgradeUsed;

/// Reports the hero's progress in equipment: level-ups, quick upgrades, equipped gems and merges.
class SocketedEquipmentAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(SocketedEquipmentAnalyticsModule);

public:
    // These strings are what the logged data is keyed by, so changing one separates new entries
    // from those already collected.
    static constexpr const char* EVENT_EQUIP_ITEM_LEVEL_UP = "equip_item_level_up";
    // The logged name is shorter than the constant's: search collected data for the string.
    static constexpr const char* EVENT_EQUIP_ITEM_QUICK_UPGRADE_LEVEL_UP = "quick_upgrade_level_up";
    static constexpr const char* EVENT_QUICK_UPGRADE_USED = "quick_upgrade_used";
    static constexpr const char* EVENT_GEMS_MERGED = "gems_merged";
    static constexpr const char* EVENT_GEM_EQUIPPED = "gem_equipped";
    // Parameter names are shared between events; item_id, for example, goes with level-ups, quick
    // upgrades and equipped gems alike.
    static constexpr const char* PARAM_ITEM_ID = "item_id";
    static constexpr const char* PARAM_LEVEL_FROM = "level_from";
    static constexpr const char* PARAM_LEVEL_TO = "level_to";
    static constexpr const char* PARAM_GEM_ID = "gem_id";
    static constexpr const char* PARAM_GEM_BONUS_ID = "gem_bonus_id";
    static constexpr const char* PARAM_EQUIPMENT_SET_ID = "equipment_set_id";
    static constexpr const char* PARAM_REWARDS_COUNT = "rewards_count";
    static constexpr const char* PARAM_BEST_RARITY = "best_rarity";

private:
    void RegisterListeners() override;
    void OnLeveledUp(const EventEquipmentLeveledUp& event);
    void OnQuickUpgradeItemLeveledUp(const EventEquipmentQuickUpgradeItemLeveledUp& event);
    void OnQuickUpgradeUsed(const EventQuickUpgradeUsed& event);
    void OnGemEquipped(const EventGemEquipped& event);
    void OnGemsMerged(const EventGemsMerged& event);
};

}  // namespace Entities
