#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Entities {

class EquipmentItemInstance;
class EquipmentSetDefinition;
class GemInstance;
class RarityDefinition;

/// An item gained levels through its own level-up.
struct EventEquipmentLeveledUp {
    Ref<Entities::EquipmentItemInstance> EquipmentItemInstance;
    int FromLevel = 0;
    int ToLevel = 0;
    std::vector<CurrencyAmount> Prices;

    int LevelDifference() const { return ToLevel - FromLevel; }
};

/// One item raised by a quick upgrade.
struct EventEquipmentQuickUpgradeItemLeveledUp {
    Ref<Entities::EquipmentItemInstance> EquipmentItemInstance;
    int FromLevel = 0;
    int ToLevel = 0;

    int LevelDifference() const { return ToLevel - FromLevel; }
};

/// A quick upgrade, with what it cost in all.
struct EventQuickUpgradeUsed {
    std::vector<CurrencyAmount> Prices;
    int LevelsAdded = 0;
};

/// A gem went into a socket.
struct EventGemEquipped {
    Ref<Entities::GemInstance> GemInstance;
    Ref<Entities::EquipmentItemInstance> EquipmentItemInstance;
    Ref<EquipmentSetDefinition> EquipmentSet;
};

/// A merge that the claimer paid out.
struct EventGemsMerged {
    int RewardCount = 0;
    Ref<RarityDefinition> BestRarity;
};

}  // namespace Entities
