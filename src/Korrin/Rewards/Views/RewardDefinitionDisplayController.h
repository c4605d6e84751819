#pragma once

#include "Korrin/Rewards/RewardDefinition.h"

namespace Korrin {

class ABaseRewardDefinitionDisplay;
class AvailableRewardDefinitionDisplays;

/// What a view holds to show what a definition can give.
class ARewardDefinitionDisplayController : public Component {
    REFLECTED(ARewardDefinitionDisplayController);

public:
    virtual void SetRewardDefinition(IRewardDefinition& definition) = 0;
    virtual void Hide() = 0;
    virtual void CleanDisplay() = 0;
};

/// Makes the displays, beside those that are there already.
class RewardDefinitionDisplayController final : public ARewardDefinitionDisplayController {
    REFLECTED(RewardDefinitionDisplayController);

public:
    void SetRewardDefinition(IRewardDefinition& definition) override;
    void Hide() override { CleanDisplay(); }
    void CleanDisplay() override;

private:
    Ref<AvailableRewardDefinitionDisplays> _availableDisplays;
    Weak<SceneObject> parentTransform;
};

/// Fills one authored display.
class SingleRDDisplayController final : public ARewardDefinitionDisplayController {
    REFLECTED(SingleRDDisplayController);

public:
    void SetRewardDefinition(IRewardDefinition& definition) override;
    void Hide() override;
    void CleanDisplay() override {}

private:
    Weak<ABaseRewardDefinitionDisplay> RewardDefinitionDisplay;
};

/// For trying displays by hand; it goes beside a RewardDefinitionDisplayController.
class RewardDefinitionDisplayTester final : public Component {
    REFLECTED(RewardDefinitionDisplayTester);

public:
    void TestReward(size_t index);

private:
    RewardDefinitionList rewardDefinitions;
};

}  // namespace Korrin
