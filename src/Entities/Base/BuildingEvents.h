#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Korrin {
class CurrencyIntRewardInstance;
class MultiRewardInstance;
}  // namespace Korrin

namespace Entities {

class BuildingDefinition;

// What the buildings of the base map announce on the global event aggregator.

/// What every building's announcement carries: the building.
struct ABaseBuildingEvent {
    Ref<BuildingDefinition> Building;
};

/// An upgrade, or a construction (level 1), has started.
struct BuildingUpgradeStartedEvent : ABaseBuildingEvent {
    int Level = 0;  ///< The level being reached.
    std::vector<CurrencyAmount> SpentCurrencies;
};

/// An upgrade was finished at once for premium currency.
struct UpgradeFinishNowEvent : ABaseBuildingEvent {
    int Level = 0;  ///< The level being reached.
    CurrencyAmount Cost;
    int SecondsRemaining = 0;  ///< The seconds of the time left beside its minutes, 0 to 59.
};

/// Filled slots of a generator were claimed.
struct CurrencyGeneratorClaimedEvent : ABaseBuildingEvent {
    int SlotsClaimed = 0;
    Ref<CurrencyIntRewardInstance> Reward;
    int TotalCurrencyInInventory = 0;
};

/// Filled slots of a generator ran out before they were claimed.
struct CurrencyGeneratorExpiredEvent : ABaseBuildingEvent {
    int SlotsExpired = 0;
};

/// A generator's running cycle was skipped.
struct CurrencyGeneratorSkippedEvent : ABaseBuildingEvent {
    CurrencyAmount Cost;  ///< None for a video.
};

/// Offline earnings were claimed.
struct OfflineEarningsClaimedEvent : ABaseBuildingEvent {
    float Progress = 0;  ///< The share of the intervals that had been generated.
    Ref<MultiRewardInstance> RewardsClaimed;
};

}  // namespace Entities
