/*
 * Answers three yes/no conditions by asking the membership service, which is looked up anew at
 * each call, so the conditions keep no state. Each passes one of the manager's queries to a shared
 * helper.
 */
#include "Entities/Vip/VipConditions.h"

#include "Entities/Vip/VipManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(AnyVipActiveCondition, ABoolCondition) {
    type.JsonName("VIPActCond");
}

REFLECT(VipBasicActiveCondition, ABoolCondition) {
    type.JsonName("VIPBasicActCond");
}

REFLECT(VipPremiumActiveCondition, ABoolCondition) {
    type.JsonName("VIPPremiumActCond");
}

namespace {

bool Holds(bool (VipManager::*active)() const) {
    const Weak<VipManager> vip = AGame::TryGetService<VipManager>();
    // The test comes first, so the query is not called through a missing service.
    return vip && (vip.Get()->*active)();
}

}  // namespace

bool AnyVipActiveCondition::GetValue() const {
    return Holds(&VipManager::IsAnyActive);
}

bool VipBasicActiveCondition::GetValue() const {
    return Holds(&VipManager::IsBasicActive);
}

bool VipPremiumActiveCondition::GetValue() const {
    return Holds(&VipManager::IsPremiumActive);
}

}  // namespace Entities
