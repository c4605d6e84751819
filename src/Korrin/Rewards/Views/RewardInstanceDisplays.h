#pragma once

#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/Rewards/Views/RewardDisplayPreset.h"
#include "Korrin/StateControls/StatePresets.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {

class RewardInstanceDisplayPreset;

/// Shows one reward. Its object also carries a ParentViewBehaviour.
class ABaseRewardInstanceDisplay : public AViewBehaviour, public IRewardDisplay {
    REFLECTED(ABaseRewardInstanceDisplay);

public:
    virtual bool CanDisplay(const IRewardInstance& reward) const = 0;
    void SetRewardInstance(IRewardInstance& reward);
    void ReleaseToPool() override;
    void SetDisplayPreset(RewardInstanceDisplayPreset* preset);

    Weak<RewardInstanceDisplayPreset> Preset;  ///< The one that made it, to which it is released.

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

public:
    /// Asks the template's own display, so nothing is made.
    virtual bool CanDisplayRewardInstance(const IRewardInstance& reward) const { return TemplateCanDisplay(reward); }
    /// From the pool when the preset is pooled; null when the template has no display.
    virtual ABaseRewardInstanceDisplay* GetRewardInstanceDisplay(SceneObject* parent, bool worldPositionStays) {
        ABaseRewardInstanceDisplay* display = PooledDisplay(parent, worldPositionStays);
        return display ? display : GetNewRewardInstanceDisplay(parent, worldPositionStays);
    }
    virtual ABaseRewardInstanceDisplay* GetNewRewardInstanceDisplay(SceneObject* parent, bool worldPositionStays) {
        return NewDisplay(parent, worldPositionStays);
    }
    virtual ABaseRewardInstanceDisplay* GetRewardInstanceDisplayInTemplate() const { return DisplayInTemplate(); }
    SceneObject* InstantiateForPool() override {
        ABaseRewardInstanceDisplay* display = GetNewRewardInstanceDisplay(nullptr, false);
        return display ? &display->Owner() : nullptr;
    }
};

/// The first preset of the list that can display the reward, or null.
RewardInstanceDisplayPreset* GetDisplayPresetForInstance(const RewardInstanceDisplayPreset::List& presets,
                                                         const IRewardInstance& reward);
/// A new display of that preset, with no parent, or null.
ABaseRewardInstanceDisplay* GetDisplayForInstance(const RewardInstanceDisplayPreset::List& presets,
                                                  const IRewardInstance& reward);

/// The presets that a controller may use. The first that can show a reward wins.
class AvailableRewardInstanceDisplays final : public Asset {
    REFLECTED(AvailableRewardInstanceDisplays);

public:
    RewardInstanceDisplayPreset* GetDisplayPresetForInstance(const IRewardInstance& reward) const {
        return Korrin::GetDisplayPresetForInstance(Displays, reward);
    }
    ABaseRewardInstanceDisplay* GetDisplayForInstance(const IRewardInstance& reward) const {
        return Korrin::GetDisplayForInstance(Displays, reward);
    }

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
    static bool DisplayRewardInstance(IRewardInstance* reward, SceneObject& parent,
                                      const RewardInstanceDisplayPreset::List& presets,
                                      const DisplayAssignedCallback& onAssigned = {});
    /// Releases the reward displays that are children of `parent`, last first; the other children stay.
    static void ReleaseToPool(const Weak<SceneObject>& parent);

    bool ShouldCreateInstance() const override { return static_cast<bool>(_CustomParentTransform); }
    void DisplayInstance(IRewardInstance& reward, SceneObject& parent, const RewardInstanceDisplayPreset::List& presets,
                         const DisplayAssignedCallback& onAssigned) override;
    void ReleaseToPool() override;

protected:
    using ARewardInstanceDisplay<MultiRewardInstance>::DisplayRewardInstance;

    /// One element, by the same lookup.
    virtual void DisplaySubInstance(IRewardInstance* reward, SceneObject& parent,
                                    const RewardInstanceDisplayPreset::List& presets,
                                    const DisplayAssignedCallback& onAssigned) {
        DisplayRewardInstance(reward, parent, presets, onAssigned);
    }
    /// What a kind of container shows of the whole; this one shows nothing. Instances carry no weights, so the total
    /// is 0.
    virtual void DisplayRewardInstance(MultiRewardInstance&, float /*totalWeight*/) {}

private:
    void Display(MultiRewardInstance& reward) override { DisplayRewardInstance(reward, 0.f); }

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

public:
    TargetDisplayType TargetDisplay = TargetDisplayType::RewardDefinition;
    BaseStatePreset StatePreset;

private:
    void OnWake() override;
    void OnDestroy() override;
    void Apply() { StatePreset.Apply(); }
};

}  // namespace Korrin
