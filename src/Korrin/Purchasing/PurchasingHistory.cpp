/*
 * Keeps how often each product was delivered and a bounded list of completed transaction ids,
 * searched before each append so that an id is stored once.
 */
#include "Korrin/Purchasing/PurchasingHistory.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(PurchasingHistoryProductEntry) {
    FIELD(_ClaimCount).Json("ClaimCnt");
}

REFLECT(PurchasingHistorySaveData, APersistentVariableSaveObjectDirty) {
    FIELD(Counter).Json("iapCounter");
    FIELD(Completed).Json("completed").Replace();
}

bool PurchasingHistorySaveData::WasCompleted(const std::string& transactionID) const {
    return !transactionID.empty() && std::ranges::find(Completed, transactionID) != Completed.end();
}

void PurchasingHistorySaveData::AddCompleted(const std::string& transactionID) {
    if (transactionID.empty() || WasCompleted(transactionID)) return;
    Completed.push_back(transactionID);
    // The new id is last, so trimming cuts from the front: at 201 entries, begin to end - 200
    // spans one, the oldest.
    if (Completed.size() > COMPLETED_KEPT) Completed.erase(Completed.begin(), Completed.end() - COMPLETED_KEPT);
}

REFLECT(PurchasingHistorySaveVariable, APersistentVariableDirty) {}

}  // namespace Korrin
