#pragma once

#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Korrin {

/// How often one product was delivered.
struct PurchasingHistoryProductEntry {
    REFLECTED_STRUCT(PurchasingHistoryProductEntry);

    bool WasClaimed() const { return _ClaimCount > 0; }
    void AddClaim() { ++_ClaimCount; }

    int _ClaimCount = 1;
};

/// The delivered products, by id, and the transactions that the game completed.
class PurchasingHistorySaveData final : public APersistentVariableSaveObjectDirty {
    REFLECTED(PurchasingHistorySaveData);

public:
    static constexpr size_t COMPLETED_KEPT = 200;

    bool WasCompleted(const std::string& transactionID) const;
    /// Keeps the newest COMPLETED_KEPT.
    void AddCompleted(const std::string& transactionID);

    OrderedMap<std::string, PurchasingHistoryProductEntry> Counter;
    /// Oldest first. A store delivers a purchase again until it hears that the game completed it, which a game that
    /// stops in between never says; the next start knows it by this.
    std::vector<std::string> Completed;
};

class PurchasingHistorySaveVariable final : public APersistentVariableDirty<PurchasingHistorySaveData> {
    REFLECTED(PurchasingHistorySaveVariable);
};

}  // namespace Korrin
