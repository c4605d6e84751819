#pragma once

#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tweens/Ease.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Toggle;
class Tween;
}  // namespace Engine
namespace Korrin {
class AToggleableBehaviour;
}

namespace Entities {

/// A note that a button pops up, and that goes away by itself.
class ToggleablePopup final : public AViewBehaviour {
    REFLECTED(ToggleablePopup);

public:
    bool CurrentState() const { return _currentState; }
    void SetStateImmediately(bool shown);
    /// For editing a layout: the state, applied at once and even when it is the current one.
    bool CurrentStateEditor() const { return CurrentState(); }
    void SetCurrentStateEditor(bool shown) { SetStateImmediately(shown); }
    /// May be null.
    void SetButton(Button* newButton);

    Signal<ToggleablePopup&> ToggleButtonPressed;

private:
    void OnWake() override;
    void OnHide() override;
    void OnClicked();
    void Animate(bool shown);
    void StopAnimating();
    Task<> HideLater(CancellationToken token);

    Weak<Button> button;
    Weak<SceneObject> targetRoot;
    float tweenDuration = 0.2f;
    Ease showEase = Ease::OutQuad;
    Ease hideEase = Ease::InQuad;
    float hideDelay = 1;
    bool allowManualHide = true;  ///< Otherwise a second tap makes it stay longer.

    bool _currentState = false;
    Weak<Tween> _scaleTween;
    CancellationSource _hiding;
};

/// Hands the value of a toggle control on to a toggleable behaviour.
class ToggleableObject final : public Component {
    REFLECTED(ToggleableObject);
    void OnWake() override;

    Weak<Toggle> assignedToggle;
    Weak<AToggleableBehaviour> toggleBehaviour;
};

}  // namespace Entities
