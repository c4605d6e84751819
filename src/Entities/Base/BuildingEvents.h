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

/// An upgrade, or a construction (level 1), has started.
struct BuildingUpgradeStartedEvent {
    Ref<BuildingDefinition> Building;
    int Level = 0;  ///< The level being reached.
    std::vector<CurrencyAmount> SpentCurrencies;
};

/// An upgrade was finished at once for premium currency.
struct UpgradeFinishNowEvent {
    Ref<BuildingDefinition> Building;
    int Level = 0;  ///< The level being reached.
    CurrencyAmount Cost;
    int SecondsRemaining = 0;  ///< The seconds of the time left beside its minutes, 0 to 59.
};

/// Filled slots of a generator were claimed.
struct CurrencyGeneratorClaimedEvent {
    Ref<BuildingDefinition> Building;
    int SlotsClaimed = 0;
    Ref<CurrencyIntRewardInstance> Reward;
    int TotalCurrencyInInventory = 0;
};

/// Filled slots of a generator ran out before they were claimed.
struct CurrencyGeneratorExpiredEvent {
    Ref<BuildingDefinition> Building;
    int SlotsExpired = 0;
};

/// A generator's running cycle was skipped.
struct CurrencyGeneratorSkippedEvent {
    Ref<BuildingDefinition> Building;
    CurrencyAmount Cost;  ///< None for a video.
};

/// Offline earnings were claimed.
struct OfflineEarningsClaimedEvent {
    Ref<BuildingDefinition> Building;
    float Progress = 0;  ///< The share of the intervals that had been generated.
    Ref<MultiRewardInstance> RewardsClaimed;
};

}  // namespace Entities
