/*
 * Shows and hides a popup by scaling its root, and passes a toggle's changes on to a behaviour. A
 * tap leads through OnClicked to Animate, which starts the tween and, when showing, a delayed
 * hide. _currentState holds the state aimed at, so it changes when a tween starts, not when it
 * ends.
 */
#include "Entities/View/Controls/ToggleablePopup.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

static constexpr float TAP_GRACE = 0.3f;  ///< Seconds past its tween in which a tap does nothing.

REFLECT(ToggleablePopup, AViewBehaviour) {
    FIELD(button).Alias("Button").Alias("_Button");
    FIELD(targetRoot).Alias("TargetRoot").Alias("_TargetRoot").Required();
    FIELD(tweenDuration).Alias("TweenDuration").Alias("_TweenDuration");
    FIELD(showEase).Alias("ShowEase").Alias("_ShowEase");
    FIELD(hideEase).Alias("HideEase").Alias("_HideEase");
    FIELD(hideDelay).Alias("HideDelay").Alias("_HideDelay");
    FIELD(allowManualHide).Alias("AllowManualHide").Alias("_AllowManualHide");
}

REFLECT(ToggleableObject, Component) {
    FIELD(assignedToggle).Alias("AssignedToggle").Alias("_AssignedToggle").Required();
    FIELD(toggleBehaviour).Alias("ToggleBehaviour").Alias("_ToggleBehaviour").Required();
}

void ToggleablePopup::OnWake() {
    AViewBehaviour::OnWake();
    SetButton(button.Get());
    SetStateImmediately(false);
}

void ToggleablePopup::OnHide() {
    AViewBehaviour::OnHide();
    // Skips the tween, so that the popup is closed when the view is next shown.
    SetStateImmediately(false);
}

void ToggleablePopup::SetButton(Button* newButton) {
    // Taking the listener off first keeps it from being attached twice, even when OnWake passes in
    // the button already held.
    if (button) button->ClickedSignal.RemoveListener(this, &ToggleablePopup::OnClicked);
    button = newButton;
    if (button) button->ClickedSignal.AddListener(this, &ToggleablePopup::OnClicked);
}

void ToggleablePopup::SetStateImmediately(bool shown) {
    StopAnimating();
    _currentState = shown;
    if (!targetRoot) return;
    targetRoot->SetActive(shown);
    targetRoot->SetLocalScale(shown ? Vectors::ONE : Vectors::ZERO);
}

void ToggleablePopup::OnClicked() {
    ToggleButtonPressed.Dispatch(*this);
    // Each tap shows it again and so restarts the wait before it hides.
    if (!allowManualHide) return Animate(true);
    // A tap that comes while it is still growing or shrinking is taken for the one that started that.
    const bool moving = _scaleTween && _scaleTween->IsPlaying() && _scaleTween->Elapsed() < tweenDuration + TAP_GRACE;
    // By default, taps are ignored for up to 0.2 + 0.3 = 0.5 seconds from the tween's start, as
    // long as it is playing.
    if (!moving) Animate(!_currentState);
}

void ToggleablePopup::Animate(bool shown) {
    // Neither an older tween nor a pending hide may act on the new state.
    StopAnimating();
    _currentState = shown;
    _scaleTween = &Tweens::Scale(*targetRoot, shown ? Vectors::ONE : Vectors::ZERO, tweenDuration)
                       .SetEase(shown ? showEase : hideEase)
                       .OnComplete(this, [this, shown] { targetRoot->SetActive(shown); });
    if (!shown) return;
    // Active from the start, so that the growth can be seen; when hiding, the root stays active
    // until the tween completes.
    targetRoot->SetActive(true);
    HideLater(_hiding.Restart(DestroyToken()));
}

void ToggleablePopup::StopAnimating() {
    if (_scaleTween) _scaleTween->Kill();
    _hiding.Cancel();
}

Task<> ToggleablePopup::HideLater(CancellationToken token) {
    // The delay counts from full size: by default the hide starts 0.2 + 1 = 1.2 seconds after the
    // tap.
    co_await Delay(tweenDuration + hideDelay, token);
    Animate(false);
}

void ToggleableObject::OnWake() {
    assignedToggle->ValueChangedSignal.AddListener(this, [this](bool on) { toggleBehaviour->SetState(on); });
}

}  // namespace Entities
