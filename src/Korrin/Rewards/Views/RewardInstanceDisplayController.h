#pragma once

#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

class ABaseRewardInstanceDisplay;
class AvailableRewardInstanceDisplays;
class IRewardDefinition;

/// What shows a reward, and puts it away again.
class IRewardInstanceDisplay : public virtual Object {
public:
    virtual void SetRewardInstance(const Ref<IRewardInstance>& reward) = 0;
    virtual void Hide() = 0;
};

/// What a view holds to show a reward of any shape.
class ARewardInstanceDisplayController : public Component, public IRewardInstanceDisplay {
    REFLECTED(ARewardInstanceDisplayController);

public:
    void SetRewardInstance(const Ref<IRewardInstance>& reward) override = 0;
    void Hide() override = 0;
    virtual void CleanDisplay() = 0;

protected:
    void OnDestroy() override { CleanDisplay(); }
};

/// Makes a display for each part of a reward.
class RewardInstanceDisplayController : public ARewardInstanceDisplayController {
    REFLECTED(RewardInstanceDisplayController);

public:
    /// Adds to what is shown already.
    void SetRewardInstance(const Ref<IRewardInstance>& reward) override;
    /// Shows the reward in place of what was there.
    void ReplaceRewardInstance(const Ref<IRewardInstance>& reward);
    /// Releases the displays.
    void Hide() override;
    /// Also destroys every other child of the container.
    void CleanDisplay() override;

    ListenerList<IRewardInstance&, ABaseRewardInstanceDisplay&> OnDisplayAssignedEvent;

private:
    Ref<AvailableRewardInstanceDisplays> _AvailableDisplays;
    Weak<SceneObject> _ParentTransform;
};

/// Fills a fixed set of authored slots.
class AListRewardInstanceDisplayController : public ARewardInstanceDisplayController {
public:
    void SetRewardInstance(const Ref<IRewardInstance>& reward) override;
    /// This one opens multi rewards, and shows nothing else.
    virtual bool TryDisplayReward(const Ref<IRewardInstance>& reward);
    /// Each element through TryDisplayReward, all of them even after one fails; true when none failed.
    bool TryDisplayMultiReward(IMultiRewardInstance& multi);
};

/// For trying displays by hand; it goes beside a RewardInstanceDisplayController.
class RewardInstanceDisplayTester final : public Component {
    REFLECTED(RewardInstanceDisplayTester);

public:
    void TestReward(size_t index);
    void TestRewardFromDefinition(size_t index);

private:
    void Show(const Ref<IRewardInstance>& reward);

    RewardList rewardInstances;
    std::vector<Ref<IRewardDefinition>> rewardDefinitions;
};

}  // namespace Korrin
