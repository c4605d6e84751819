#include "Entities/Rewards/Redads/RedadUnlockReward.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

REFLECT(RedadUnlockReward, ARewardInstance) {
    // Saved with its tower: one read back without it could never be claimed, and the unlock would be lost.
    FIELD(_RedadDefinition).Json("RedadDef");
}

REFLECT(RedadUnlockRewardClaimer, Object) {}

bool RedadUnlockRewardClaimer::Claim(RedadUnlockReward& reward, ClaimResultContext&) {
    if (!CanClaim(reward)) return false;
    ARedadDefinition<>& redad = *reward.RedadDefinition();
    if (redad.MaxSeenStage() >= 1) return true;
    redad.SetMaxSeenStage(1);
    redad.SetIsNew(true);
    return true;
}

}  // namespace Entities
