#pragma once

#include "Korrin/Core/Services/IService.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

/// How a silent claim went.
struct SilentClaim {
    explicit operator bool() const { return Success; }

    bool Success = false;
    Ref<ClaimResultContext> Context;  ///< For the caller to play. Null when the claim was refused outright.
};

/// The one way in which features give rewards. With `requireClaimAll` a claim is all or nothing.
class IGlobalRewardClaimer : public virtual IService {
public:
    virtual bool CanBeFullyClaimed(IRewardInstance& reward) const = 0;
    /// Shown as the metadata says; without any, as a fly-in from the middle of the screen.
    virtual bool TryClaim(IRewardInstance& reward, const Ref<IClaimMetaData>& claimMetaData,
                          bool requireClaimAll = true) = 0;
    virtual SilentClaim TryClaimSilently(IRewardInstance& reward, bool requireClaimAll = true) = 0;
    virtual void PerformVisualClaim(ClaimResultContext& context, const VisualSourcePosition& source = {}) = 0;
    /// Queues the window behind those that are waiting.
    virtual void OpenClaimWindow(Ref<IClaimWindowContext> context) = 0;
};

}  // namespace Korrin
