#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"

namespace Entities {

/// A tower that the player has just gained access to.
class RedadUnlockReward final : public ARewardInstance {
    REFLECTED(RedadUnlockReward);

public:
    explicit RedadUnlockReward(Ref<ARedadDefinition<>> redad = nullptr) : _RedadDefinition(std::move(redad)) {}

    const Ref<ARedadDefinition<>>& RedadDefinition() const { return _RedadDefinition; }
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override {
        return New<RedadUnlockReward>(_RedadDefinition);
    }

private:
    Ref<ARedadDefinition<>> _RedadDefinition;
};

/// Marks the tower as seen and new. One that has been seen already stays as it is, and the claim still succeeds:
/// a level's rewards are generated afresh each time they are offered, so a failed part would leave the level
/// unclaimed and pay its currency again at every try.
class RedadUnlockRewardClaimer final : public ARewardClaimer<RedadUnlockReward> {
    REFLECTED(RedadUnlockRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

private:
    bool CanClaim(const RedadUnlockReward& reward) const override {
        return static_cast<bool>(reward.RedadDefinition());
    }
    bool Claim(RedadUnlockReward& reward, ClaimResultContext& context) override;
};

}  // namespace Entities
