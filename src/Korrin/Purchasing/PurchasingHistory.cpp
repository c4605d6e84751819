#include "Korrin/Purchasing/PurchasingHistory.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(PurchasingHistoryProductEntry) {
    FIELD(_ClaimCount).Json("ClaimCnt");
}

REFLECT(PurchasingHistorySaveData, APersistentVariableSaveObjectDirty) {
    FIELD(Counter).Json("iapCounter");
}

REFLECT(PurchasingHistorySaveVariable, APersistentVariableDirty) {}

}  // namespace Korrin
