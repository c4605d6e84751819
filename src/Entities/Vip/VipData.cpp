/*
 * Keeps each tier's last claim and membership end under fixed JSON keys. The setters write through
 * private helpers that return a reference to the tier's field, and then mark the object dirty; the
 * const getters make the same choice themselves, as the helpers are not const.
 */
#include "Entities/Vip/VipData.h"

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT(VipSO, APersistentVariableSaveObjectDirty) {
    FIELD(_LastBasicRewardClaimed).Json("LastBasicRewardClaimed");
    FIELD(_LastPremiumRewardClaimed).Json("LastPremiumRewardClaimed");
    // VipManager builds this name for its ledger entry from "Next", the tier's enum name and
    // "SubscriptionExpiration", so a renamed key or tier must be changed in both places.
    FIELD(_NextBasicSubscriptionExpiration).Json("NextBasicSubscriptionExpiration");
    FIELD(_NextPremiumSubscriptionExpiration).Json("NextPremiumSubscriptionExpiration");
}

REFLECT(VipDataVariable, APersistentVariableDirty) {}

// Gives write access without marking anything, so whoever assigns through it must call SetDirty.
UDateTime& VipSO::LastClaim(VipType type) {
    if (type == VipType::Basic) return _LastBasicRewardClaimed;
    if (type == VipType::Premium) return _LastPremiumRewardClaimed;
    throw std::out_of_range("type");
}

UDateTime& VipSO::NextExpiration(VipType type) {
    if (type == VipType::Basic) return _NextBasicSubscriptionExpiration;
    if (type == VipType::Premium) return _NextPremiumSubscriptionExpiration;
    throw std::out_of_range("type");
}

DateTime VipSO::GetLastClaimDate(VipType type) const {
    if (type == VipType::Basic) return _LastBasicRewardClaimed;
    if (type == VipType::Premium) return _LastPremiumRewardClaimed;
    throw std::out_of_range("type");
}

void VipSO::SetLastClaimDate(VipType type, std::optional<DateTime> date) {
    // A type that names no tier throws here, before the object is marked dirty.
    LastClaim(type) = date.value_or(TimerUtils::UtcNow());
    SetDirty(DirtyFlag::OnEndOfFrame);
}

DateTime VipSO::GetNextExpirationDate(VipType type) const {
    if (type == VipType::Basic) return _NextBasicSubscriptionExpiration;
    if (type == VipType::Premium) return _NextPremiumSubscriptionExpiration;
    throw std::out_of_range("type");
}

void VipSO::SetNextExpirationDate(VipType type, DateTime date) {
    NextExpiration(type) = date;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void VipSO::ClearCurrentData() {
    SetDirty(DirtyFlag::OnEndOfFrame);
}

}  // namespace Entities
