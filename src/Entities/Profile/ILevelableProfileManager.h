#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/Services/IService.h"

namespace Korrin {
class CurrencyDefinitionInt;
class IRewardInstance;
}  // namespace Korrin

namespace Entities {

/// The player's level outside the runs. Experience buys it; it unlocks towers, and each level from 2 on has a reward.
class ILevelableProfileManager : public virtual IService {
public:
    virtual const Ref<CurrencyDefinitionInt>& ExperienceCurrency() const = 0;
    virtual int Level() const = 0;
    /// As the player sees it: a gain counts once it has landed.
    virtual int CurrentExperience() const = 0;
    virtual int NextLevelRequiredExperience() const = 0;
    Signal<> OnExperienceChanged;
    /// Once for a gain, with the last level that it bought.
    Signal<int> OnLevelChanged;
    virtual int MaxLvlUpClaimedLevel() const = 0;
    bool IsLvlUpRewardClaimed(int level) const { return level < 2 || MaxLvlUpClaimedLevel() >= level; }
    /// Rewards are claimed in the order of their levels.
    bool IsLvlUpRewardClaimable(int level) const { return Level() >= level && level == MaxLvlUpClaimedLevel() + 1; }
    virtual void SetLvlUpClaimed(int level) = 0;
    /// Rolled anew for each call, so claim the one that was shown.
    virtual Ref<IRewardInstance> GetRewardForLevelUp(int level) const = 0;
};

/// The profile has reached a new level.
struct ProfileLvlUpEvent {
    int Level = 0;
};

}  // namespace Entities
