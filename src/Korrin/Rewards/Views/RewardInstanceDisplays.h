#pragma once

#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/Rewards/Views/RewardDisplayPreset.h"
#include "Korrin/StateControls/StatePresets.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {

/// Shows one reward. Its object also carries a ParentViewBehaviour.
class ABaseRewardInstanceDisplay : public AViewBehaviour, public IRewardDisplay {
    REFLECTED(ABaseRewardInstanceDisplay);

public:
    virtual bool CanDisplay(const IRewardInstance& reward) const = 0;
    void SetRewardInstance(IRewardInstance& reward);
    void ReleaseToPool() override;

protected:
    virtual void DisplayRewardInstance(IRewardInstance& reward) = 0;

private:
    Weak<AToggleableBehaviour> _IsInstanceClaimedToggle;
    std::vector<Weak<ABaseRewardInstanceDisplay>> _ChildDisplays;  ///< Get the same reward, if they can show it.
};

/// The display of one class of reward.
template <class Reward>
class ARewardInstanceDisplay : public ABaseRewardInstanceDisplay {
public:
    bool CanDisplay(const IRewardInstance& reward) const final { return Cast<Reward>(&reward) != nullptr; }

protected:
    virtual void Display(Reward& reward) = 0;
    void DisplayRewardInstance(IRewardInstance& reward) final {
        if (Reward* typed = Cast<Reward>(&reward)) Display(*typed);
    }
};

/// A template that shows rewards.
class RewardInstanceDisplayPreset
    : public ATypedRewardDisplayPreset<RewardInstanceDisplayPreset, ABaseRewardInstanceDisplay, IRewardInstance> {
    REFLECTED(RewardInstanceDisplayPreset);
};

/// The presets that a controller may use. The first that can show a reward wins.
class AvailableRewardInstanceDisplays final : public Asset {
    REFLECTED(AvailableRewardInstanceDisplays);

public:
    RewardInstanceDisplayPreset* GetDisplayPresetForInstance(const IRewardInstance& reward) const {
        return RewardInstanceDisplayPreset::FindFor(Displays, reward);
    }
    ABaseRewardInstanceDisplay* GetDisplayForInstance(const IRewardInstance& reward) const;

    RewardInstanceDisplayPreset::List Displays;
};

using DisplayAssignedCallback = std::function<void(IRewardInstance&, ABaseRewardInstanceDisplay&)>;

/// A display that lays out other displays.
class IRewardInstanceDisplayContainer : public virtual Object {
public:
    /// If not, its template stands in for it, and the elements go straight into the parent.
    virtual bool ShouldCreateInstance() const = 0;
    virtual void DisplayInstance(IRewardInstance& reward, SceneObject& parent,
                                 const RewardInstanceDisplayPreset::List& presets,
                                 const DisplayAssignedCallback& onAssigned) = 0;
};

/// Holds the displays of a multi reward's elements.
class MultiRewardInstanceDisplay : public ARewardInstanceDisplay<MultiRewardInstance>,
                                   public IRewardInstanceDisplayContainer {
    REFLECTED(MultiRewardInstanceDisplay);

public:
    /// Gives a reward, which may be null, a display under `parent`. A multi reward that no preset takes whole is shown
    /// element by element. True when all of it was shown; a hidden reward is not.
    static bool ShowReward(IRewardInstance* reward, SceneObject& parent,
                           const RewardInstanceDisplayPreset::List& presets,
                           const DisplayAssignedCallback& onAssigned = {});

    bool ShouldCreateInstance() const override { return static_cast<bool>(_CustomParentTransform); }
    void DisplayInstance(IRewardInstance& reward, SceneObject& parent, const RewardInstanceDisplayPreset::List& presets,
                         const DisplayAssignedCallback& onAssigned) override;
    void ReleaseToPool() override;

private:
    void Display(MultiRewardInstance&) override {}

    Weak<SceneObject> _CustomParentTransform;
};

/// Tells the views above it that its reward was tapped. It accepts every reward, so it suits as a child display.
class RewardInstanceButtonDisplay final : public ARewardInstanceDisplay<IRewardInstance> {
    REFLECTED(RewardInstanceButtonDisplay);

public:
    static constexpr std::string_view REWARD_DISPLAY_CLICKED_EVENT = "RewardDisplayClicked";

private:
    void Display(IRewardInstance& reward) override { _reward = &reward; }
    void OnShow() override;
    void OnClicked() { SendGameEvent(REWARD_DISPLAY_CLICKED_EVENT, _reward); }

    Weak<Button> _Button;

    Ref<IRewardInstance> _reward;
};

enum class TargetDisplayType { RewardDefinition, RewardInstance, Both };

/// Applies a preset each time the display on its object shows something new.
class RewardDisplayUpdatedAction final : public Component {
    REFLECTED(RewardDisplayUpdatedAction);

    void OnWake() override;
    void Apply() { _StatePreset.Apply(); }

    TargetDisplayType _TargetDisplay = TargetDisplayType::RewardDefinition;
    BaseStatePreset _StatePreset;
};

}  // namespace Korrin
