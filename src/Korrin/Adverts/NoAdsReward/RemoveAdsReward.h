#pragma once

#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"
#include "Korrin/Rewards/RewardDefinition.h"

namespace Korrin {

/// Remove-ads, as a reward that offers, purchases and tables can grant.
class RemoveAdsRewardInstance final : public ARewardInstance {
    REFLECTED(RemoveAdsRewardInstance);

public:
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;
};

class RemoveAdsRewardDefinition final : public ARewardDefinition {
    REFLECTED(RemoveAdsRewardDefinition);

public:
    Ref<IRewardInstance> GetRewardInstance() override { return New<RemoveAdsRewardInstance>(); }
};

class RemoveAdsRewardPreset final : public ARewardPreset {
    REFLECTED(RemoveAdsRewardPreset);

public:
    Ref<IRewardInstance> TryGenerateReward(bool, const GeneratorContext&) override {
        return New<RemoveAdsRewardInstance>();
    }
};

/// Turns remove-ads on in the ads service. Without the service it claims nothing, so the reward can be claimed later.
class RemoveAdsRewardClaimer final : public ARewardClaimer<RemoveAdsRewardInstance> {
    REFLECTED(RemoveAdsRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

protected:
    bool Claim(RemoveAdsRewardInstance& reward, ClaimResultContext& context) override;
};

}  // namespace Korrin
