#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

class AvatarDefinition;

/// An avatar, as a reward.
class AvatarRewardInstance final : public ARewardInstance {
    REFLECTED(AvatarRewardInstance);

public:
    explicit AvatarRewardInstance(Ref<AvatarDefinition> avatar = nullptr) : _AvatarDefinition(std::move(avatar)) {}

    const Ref<AvatarDefinition>& GetAvatarDefinition() const { return _AvatarDefinition; }
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    Ref<AvatarDefinition> _AvatarDefinition;
};

/// Pays one avatar.
class AvatarRewardPreset final : public ARewardPreset {
    REFLECTED(AvatarRewardPreset);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    Ref<AvatarDefinition> _AvatarDefinition;
};

/// Unlocks avatars. One that the player has already counts as claimed, or it would hold up whatever it came with.
class AvatarRewardClaimer final : public ARewardClaimer<AvatarRewardInstance> {
    REFLECTED(AvatarRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

private:
    bool CanClaim(const AvatarRewardInstance& reward) const override { return reward.GetAvatarDefinition() != nullptr; }
    bool Claim(AvatarRewardInstance& reward, ClaimResultContext& context) override;
};

}  // namespace Entities
