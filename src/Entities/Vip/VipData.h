#pragma once

#include "Entities/Vip/VipConfig.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

/// The saved dates of both tiers, in UTC. DateTime::MIN stands for "never". Every change is written at the end of the
/// frame.
class VipSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(VipSO);

public:
    DateTime LastClaimedBasicRewardDate() const { return _LastBasicRewardClaimed; }
    DateTime LastClaimedPremiumRewardDate() const { return _LastPremiumRewardClaimed; }
    DateTime NextBasicSubscriptionExpiration() const { return _NextBasicSubscriptionExpiration; }
    DateTime NextPremiumSubscriptionExpiration() const { return _NextPremiumSubscriptionExpiration; }

    // Each throws for a type that names no tier, `None` included.
    DateTime GetLastClaimDate(VipType type) const;
    /// Now, without a date.
    void SetLastClaimDate(VipType type, std::optional<DateTime> date = std::nullopt);
    /// When the tier's membership ends, fixed at its purchase; it stays after the end.
    DateTime GetNextExpirationDate(VipType type) const;
    void SetNextExpirationDate(VipType type, DateTime date);
    /// Only marks the data to be written.
    void ClearCurrentData();

private:
    UDateTime& LastClaim(VipType type);
    UDateTime& NextExpiration(VipType type);

    UDateTime _LastBasicRewardClaimed = DateTime::MIN;
    UDateTime _LastPremiumRewardClaimed = DateTime::MIN;
    UDateTime _NextBasicSubscriptionExpiration = DateTime::MIN;
    UDateTime _NextPremiumSubscriptionExpiration = DateTime::MIN;
};

class VipDataVariable final : public APersistentVariableDirty<VipSO> {
    REFLECTED(VipDataVariable);
};

}  // namespace Entities
