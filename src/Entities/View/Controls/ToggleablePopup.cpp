#include "Entities/View/Controls/ToggleablePopup.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(ToggleablePopup, AViewBehaviour) {
    FIELD(_Button);
    FIELD(_TargetRoot).Required();
    FIELD(_TweenDuration);
    FIELD(_ShowEase);
    FIELD(_HideEase);
    FIELD(_HideDelay);
    FIELD(_AllowManualHide);
}

REFLECT(ToggleableObject, Component) {
    FIELD(_AssignedToggle).Required();
    FIELD(_ToggleBehaviour).Required();
}

void ToggleablePopup::OnWake() {
    SetButton(_Button.Get());
    SetStateImmediately(false);
    AViewBehaviour::OnWake();
}

void ToggleablePopup::SetButton(Button* button) {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &ToggleablePopup::OnClicked);
    _Button = button;
    if (_Button) _Button->ClickedSignal.AddListener(this, &ToggleablePopup::OnClicked);
}

void ToggleablePopup::SetStateImmediately(bool shown) {
    StopAnimating();
    _currentState = shown;
    if (!_TargetRoot) return;
    _TargetRoot->SetActive(shown);
    _TargetRoot->SetLocalScale(shown ? Vectors::ONE : Vectors::ZERO);
}

void ToggleablePopup::OnClicked() {
    ToggleButtonPressed.Dispatch(*this);
    if (!_AllowManualHide) return Animate(true);
    if (!_scaleTween) Animate(!_currentState);
}

void ToggleablePopup::Animate(bool shown) {
    StopAnimating();
    _currentState = shown;
    _scaleTween = &Tweens::Scale(*_TargetRoot, shown ? Vectors::ONE : Vectors::ZERO, _TweenDuration)
                       .SetEase(shown ? _ShowEase : _HideEase)
                       .OnComplete(this, [this, shown] { _TargetRoot->SetActive(shown); });
    if (!shown) return;
    _TargetRoot->SetActive(true);
    HideLater(_hiding.Restart(DestroyToken()));
}

void ToggleablePopup::StopAnimating() {
    if (_scaleTween) _scaleTween->Kill();
    _hiding.Cancel();
}

Task<> ToggleablePopup::HideLater(CancellationToken token) {
    co_await Delay(_TweenDuration + _HideDelay, token);
    Animate(false);
}

void ToggleableObject::OnWake() {
    _AssignedToggle->ValueChangedSignal.AddListener(this, [this](bool on) { _ToggleBehaviour->SetState(on); });
}

}  // namespace Entities
