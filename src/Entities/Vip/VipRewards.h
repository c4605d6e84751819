#pragma once

#include "Entities/Vip/VipConfig.h"
#include "Korrin/Purchasing/PurchaseRewardResolvers.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"

namespace Entities {

/// A membership of one tier, as a reward: claiming it starts the membership.
class VipRewardInstance final : public ARewardInstance {
    REFLECTED(VipRewardInstance);

public:
    VipRewardInstance() = default;
    explicit VipRewardInstance(VipType type) : _VipType(type) {}

    VipType GetVipType() const { return _VipType; }
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    VipType _VipType = VipType::None;
};

/// Puts a membership into an offer's or a product's reward.
class VipRewardDefinition final : public ARewardPreset {
    REFLECTED(VipRewardDefinition);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    VipType _VipType = VipType::Premium;
};

/// Starts the membership of the reward's tier. The global reward claimer must list it, or no membership can be paid.
class VipRewardClaimer final : public ARewardClaimer<VipRewardInstance> {
    REFLECTED(VipRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

protected:
    /// Only while there is a membership service that can start the tier.
    bool CanClaim(const VipRewardInstance& reward) const override;
    bool Claim(VipRewardInstance& reward, ClaimResultContext& context) override;
};

/// A membership product that grants no reward of its own, and may turn remove-ads on.
class VipPurchaseResolver final : public RewardlessPurchaseResolver {
    REFLECTED(VipPurchaseResolver);

protected:
    bool ApplyReward(const Ref<StoreProduct>& product) override;

private:
    bool _RemoveAdsOnPurchase = false;
};

}  // namespace Entities
