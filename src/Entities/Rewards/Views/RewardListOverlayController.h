#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/StateControls/StatePresets.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Engine {
class Button;
}

namespace Korrin {
class RewardInstanceDisplayController;
class WindowBlurredBackground;
}  // namespace Korrin

namespace Entities {

/// A reward, and the object that it flies in from.
struct RewardFlyInPreset {
    RewardFlyInPreset(Ref<IRewardInstance> rewardInstance, Weak<SceneObject> flyInSourceObject)
        : RewardInstance(std::move(rewardInstance)), FlyInSourceObject(std::move(flyInSourceObject)) {}

    const Ref<IRewardInstance> RewardInstance;
    const Weak<SceneObject> FlyInSourceObject;
};

/// One place in the overlay's row. A copy of the reward's source flies to it.
class RewardListOverlayElementController final : public Component {
    REFLECTED(RewardListOverlayElementController);

public:
    /// `reward` may be null, which leaves the display as it was.
    void Initialize(const Ref<IRewardInstance>& reward, Weak<SceneObject> flyInSource);
    void SetDisabled();
    Tween& CreateAppearAnimSequence() { return _AppearAnimation.Play(); }
    void ClearReward();

    /// The copy of the source flies to the element's place.
    struct RewardListElementAppearAnimation final : AParentedTweenAnimationField<RewardListOverlayElementController> {
        REFLECTED_STRUCT(RewardListElementAppearAnimation);

        void PopulateSequenceDynamic(SequenceTween& sequence) override;

        float _FlyInDuration = 0.5f;  ///< Seconds.
        EaseBundle _FlyInEase;
    };

private:
    void OnDestroy() override { ClearReward(); }
    void DropCopy();

    Weak<SceneObject> _FlyInCenter;
    Weak<SceneObject> _FlyInSource;  ///< Set by each reward that the element shows.
    Weak<RewardInstanceDisplayController> _RewardDisplay;
    RewardListElementAppearAnimation _AppearAnimation;
    StatePresetField _DisableStatePreset;

    Weak<SceneObject> _flyingCopy;
};

/// A row of won rewards that arrive one after another; then its button can be pressed.
class RewardListOverlayController final : public Component {
    REFLECTED(RewardListOverlayController);

public:
    Button& ConfirmButton() const { return *_ConfirmButton; }

    /// Presets for which there is no element are left out.
    void Initialize(const std::vector<RewardFlyInPreset>& presets);
    void PlayAppearAnimation();
    void SetDisabled();

    /// The elements' arrivals, one after another; then the button becomes available.
    struct RewardListAppearAnimation final : AParentedTweenAnimationField<RewardListOverlayController> {
        REFLECTED_STRUCT(RewardListAppearAnimation);

        void PopulateSequenceDynamic(SequenceTween& sequence) override;

        float _SegmentDelay = 0;  ///< Seconds between the starts of two elements.
    };

private:
    void OfferConfirmation();

    Weak<Button> _ConfirmButton;
    Weak<AToggleableBehaviour> _ConfirmButtonToggle;
    Weak<WindowBlurredBackground> _BlurredBackground;
    std::vector<Weak<RewardListOverlayElementController>> _Elements;
    RewardListAppearAnimation _EnableAnimation;
    StatePresetField _DisableStatePreset;
    int _RewardCount = 0;  ///< Of the current list; Initialize sets it.
};

}  // namespace Entities
