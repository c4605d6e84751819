#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {
class ARewardGenerator;
class IRewardInstance;
}  // namespace Korrin

namespace Entities {

class AFunction;

/// The experience that each level costs.
class ProfileLvlUpCost final : public EnhancedDataAsset {
    REFLECTED(ProfileLvlUpCost);

public:
    int GetPrice(int level) const;

private:
    float _RoundToNearest = 5;
    Ref<AFunction> _PriceFunction;
};

/// What each level pays.
class ProfileLvlUpRewardsConfig final : public EnhancedDataAsset {
    REFLECTED(ProfileLvlUpRewardsConfig);

public:
    /// The generators' rewards, with the level as their tier, and then the towers that the level unlocks.
    Ref<IRewardInstance> GenerateRewards(int level) const;

private:
    std::vector<Ref<ARewardGenerator>> _RewardGenerators;
};

/// Compares the profile's level: `!ProfileLevelRequirement {ActivationVal: 3}`.
class ProfileLevelRequirement final : public AIntRequirement {
    REFLECTED(ProfileLevelRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    std::optional<int> TryGetValue() const override;
    void OnLevelChanged(int) { DispatchStateChanged(); }
};

}  // namespace Entities
