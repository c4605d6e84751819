#pragma once

#include "Entities/Level/RunResultType.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {
class ClaimResultContext;
}

namespace Entities {

class ALevelContext;

/// What the after-level window shows.
class AfterLevelWindowContext final : public Object {
public:
    /// Also works out the doubling, so call it before the reward is claimed. Currencies and tower materials double;
    /// the profile's experience does not.
    void SetReward(Ref<IRewardInstance> reward);

    RunResultType ResultType = RunResultType::Loss;
    Ref<ALevelContext> LevelContext;
    int AchievedStars = 0;
    Ref<IRewardInstance> Reward;                       ///< Claimed already.
    Ref<ClaimResultContext> RewardClaimResultContext;  ///< Still to be shown; null when the claim was refused.
    Ref<IRewardInstance> DoubleReward;                 ///< What is shown after doubling.
    Ref<IRewardInstance> DoubleRewardRemainder;        ///< What doubling has to claim.
};

}  // namespace Entities
