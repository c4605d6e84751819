#pragma once

#include <vector>

#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Engine {
class CanvasGroup;
}  // namespace Engine

namespace Korrin {
inline namespace CustomUI {
inline namespace MultiViews {
inline namespace Components {

/// Follows the state of a multi-view for as long as it is linked into the tree of views.
class AMultiViewComponent : public AViewBehaviour {
    REFLECTED(AMultiViewComponent);

public:
    const Weak<MultiViewMasterController>& MasterController() const { return _MasterController; }
    /// Takes effect with the next linking.
    void SetMasterController(Weak<MultiViewMasterController> master) { _MasterController = master; }
    Ref<MultiViewDefinition> Definition() const {
        return _MasterController ? _MasterController->Definition() : nullptr;
    }
    /// What the master announces; nothing in the base.
    virtual void OnSetViewState(const Ref<MultiViewStateID>& state, bool immediately) {}

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    /// Also when the component is destroyed, which unlinks it.
    void OnUnlinked() override;

private:
    Weak<MultiViewMasterController> _MasterController;
};

/// Is visible in some of the states.
class AMultiViewStateComponent : public AMultiViewComponent {
    REFLECTED(AMultiViewStateComponent);

public:
    bool VisibleState() const { return _visibleState; }

    using AMultiViewComponent::OnSetViewState;
    /// For every announcement: whether the component is visible in the new state. The base only notes it in
    /// VisibleState(); the kinds act on it.
    virtual void OnSetViewState(bool state, bool immediately) { _visibleState = state; }
    void OnSetViewState(const Ref<MultiViewStateID>& state, bool immediately) final;

private:
    std::vector<Ref<MultiViewStateID>> _ViewStates;

    bool _visibleState = false;
};

/// Its object is active in its states.
class MultiViewActivateComponent final : public AMultiViewStateComponent {
    REFLECTED(MultiViewActivateComponent);

private:
    using AMultiViewStateComponent::OnSetViewState;
    void OnSetViewState(bool state, bool immediately) override;
    Task<> HideLater(CancellationToken token);

    float _HideDelay = 0;  ///< Seconds of game time.

    CancellationSource _routine;  ///< The pending hide.
};

/// Tweens into and out of its states, also while the game is stopped.
class AMultiViewTweenComponent : public AMultiViewStateComponent {
    REFLECTED(AMultiViewTweenComponent);

public:
    /// The timing of one direction.
    struct TweenData {
        REFLECTED_STRUCT(TweenData);

        Tween& ApplyTweenModifiers(Tween& tween) const;
        float Duration() const { return _Duration; }

        float _Delay = 0;
        float _Duration = 1;
        EaseType _EaseType = EaseType::Ease;
        Engine::Ease _Ease = Engine::Ease::InOutQuad;
        AnimationCurve _Curve = AnimationCurve::Linear(0, 0, 1, 1);
    };

protected:
    virtual void Jump(bool visible) = 0;
    virtual Tween& CreateTween(bool visible, float duration) = 0;

private:
    using AMultiViewStateComponent::OnSetViewState;
    void OnSetViewState(bool state, bool immediately) override;

    TweenData _ShowTweenData;
    TweenData _HideTweenData;

    Weak<Tween> _tween;
};

/// Slides its rectangle in and out.
class MultiViewAnchoredPositionComponent final : public AMultiViewTweenComponent {
    REFLECTED(MultiViewAnchoredPositionComponent);

private:
    Vector2 PositionFor(bool visible) const { return visible ? _ActivePosition : _DisabledPosition; }
    void Jump(bool visible) override;
    Tween& CreateTween(bool visible, float duration) override;

    Vector2 _ActivePosition;
    Vector2 _DisabledPosition;
};

/// Fades its canvas group, which takes input only in its states.
class MultiViewCanvasGroupAlphaComponent final : public AMultiViewTweenComponent {
    REFLECTED(MultiViewCanvasGroupAlphaComponent);

public:
    enum class InteractibilityStateTiming { OnFadeStart, OnFadeEnd };

private:
    void Jump(bool visible) override;
    Tween& CreateTween(bool visible, float duration) override;
    void ApplyInteractivity(bool visible);
    CanvasGroup& Group();

    bool _InteractableWhenActive = true;
    bool _BlocksRaycastsWhenActive = true;
    bool _DisableObjectWhenHidden = false;
    InteractibilityStateTiming _FadeInInteractibilityStateTiming = InteractibilityStateTiming::OnFadeStart;
    InteractibilityStateTiming _FadeOutInteractibilityStateTiming = InteractibilityStateTiming::OnFadeEnd;

    Weak<CanvasGroup> _canvasGroup;
};

/// The animation for some states.
struct MultiViewTweenPreset {
    REFLECTED_STRUCT(MultiViewTweenPreset);

    std::vector<Ref<MultiViewStateID>> _ViewStates;
    TweenAnimationField _TweenAnimation;
};

/// Plays an authored animation for each state.
class MultiViewPresetTweenComponent final : public AMultiViewComponent {
    REFLECTED(MultiViewPresetTweenComponent);

public:
    TweenAnimationField& GetAnimation(const Ref<MultiViewStateID>& state);

private:
    void OnSetViewState(const Ref<MultiViewStateID>& state, bool immediately) override;

    std::vector<MultiViewTweenPreset> _Presets;
    TweenAnimationField _DisabledTweenAnimation;  ///< For the states that no preset names.

    TweenAnimationField* _currentAnim = nullptr;
};

}  // namespace Components
}  // namespace MultiViews
}  // namespace CustomUI
}  // namespace Korrin
