#pragma once

#include <string>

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

/// The delivered products, by id.
class PurchasingHistorySaveData final : public APersistentVariableSaveObjectDirty {
    REFLECTED(PurchasingHistorySaveData);

public:
    OrderedMap<std::string, PurchasingHistoryProductEntry> Counter;
};

class PurchasingHistorySaveVariable final : public APersistentVariableDirty<PurchasingHistorySaveData> {
    REFLECTED(PurchasingHistorySaveVariable);
};

}  // namespace Korrin
