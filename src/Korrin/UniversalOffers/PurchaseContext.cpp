/*
 * Makes a fresh default context at each call, so purchase attempts never share its state.
 */
#include "Korrin/UniversalOffers/PurchaseContext.h"

#include "Korrin/Purchasing/StoreProduct.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/UniversalOffers/IBaseOffer.h"

namespace Korrin {

Ref<PurchaseContext> PurchaseContext::GetDefaultContext() {
    return New<PurchaseContext>("Undefined");
}

}  // namespace Korrin
