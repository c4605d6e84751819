/*
 * Keeps pressed, hovered and selected flags from pointer and selection events and reduces them to
 * one state, shown by tint, scale and an optional mark. Handlers change a flag and call
 * RefreshState, which starts a transition only when the state differs from `_shownState`. Enabling
 * and disabling apply the state at once, while the squash of a press otherwise eases away frame by
 * frame in SpringBack.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

REFLECT(Selectable, Component) {
    FIELD(_Interactable);
    FIELD(_TargetGraphic);
    FIELD(_Visual);
    FIELD(_PressedScale);
    FIELD(_SpringBackTime);
    FIELD(_PressedTint);
    FIELD(_DisabledTint);
    FIELD(_DisabledMark);
    FIELD(_HeldOnAppearing);
}

void Selectable::SetInteractable(bool interactable) {
    _Interactable = interactable;
    if (!interactable && EventSystem::SelectedObject() == &Owner()) EventSystem::SetSelectedObject(nullptr);
    RefreshState();
}

bool Selectable::IsInteractable() const {
    // CurrentState looks at `_Interactable` alone, so a CanvasGroup can block presses without the
    // control showing as disabled.
    return _Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::SetHeldOnAppearing(bool held) {
    // A kind that marks its button as it wakes may come after the button's own enabling.
    _HeldOnAppearing = held;
    if (IsActiveAndEnabled()) HoldIfAppearing();
}

void Selectable::HoldIfAppearing() {
    if (_HeldOnAppearing && IsActiveAndEnabled()) EventSystem::HoldTaps(Owner(), EventSystem::HoldReach::Object);
}

Selectable::State Selectable::CurrentState() const {
    if (!_Interactable) return State::Disabled;
    // A press whose pointer has slid off falls through to the states below, and shows as pressed
    // again once the pointer returns.
    if (_pressed && _hovered) return State::Pressed;
    if (_selected) return State::Selected;
    return _hovered ? State::Highlighted : State::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    return _TargetGraphic ? _TargetGraphic.Get() : GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // Hovered is set as well, since Pressed needs both flags and no enter event need have come
    // first.
    _pressed = _hovered = true;
    EventSystem::SetSelectedObject(&Owner(), &event);
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    _pressed = false;
    // A release over a child still counts as hovering; one over nothing does not.
    _hovered = event.Hit.Target && event.Hit.Target->IsChildOf(Owner());
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    _hovered = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent& event) {
    // Shrinking away from a finger that keeps still is not being left.
    if (_pressed && event.Delta == Vector2{}) return;
    _hovered = false;
    RefreshState();
}

void Selectable::OnSelect(const PointerEvent*) {
    _selected = true;
    RefreshState();
}

void Selectable::OnDeselect(const PointerEvent*) {
    _selected = false;
    RefreshState();
}

void Selectable::OnEnable() {
    HoldIfAppearing();
    _selected = EventSystem::SelectedObject() == &Owner();
    _shownState = CurrentState();
    DoStateTransition(_shownState, true);
}

void Selectable::OnDisable() {
    _pressed = _hovered = _selected = false;
    _shownState = CurrentState();
    // Applied directly, because RefreshState does nothing on an inactive control.
    DoStateTransition(_shownState, true);
}

void Selectable::DoStateTransition(State state, bool instant) {
    if (_DisabledMark) _DisabledMark->SetActive(state == State::Disabled);
    Tint(state == State::Disabled ? _DisabledTint : state == State::Pressed ? _PressedTint : Color::WHITE);
    if (state == State::Pressed || instant) {
        Squash(state == State::Pressed ? 1 : 0);
    } else if (_squash == 1) {
        SpringBack(RoutineToken());
    }
}

void Selectable::RefreshState() {
    if (!IsActiveAndEnabled() || CurrentState() == _shownState) return;
    _shownState = CurrentState();
    DoStateTransition(_shownState, false);
}

void Selectable::Tint(Color tint) {
    for (Graphic* graphic : Visual().GetComponentsInChildren<Graphic>(Inactive::Include)) {
        const Selectable* nearest = graphic->GetComponentInParent<Selectable>(Inactive::Include);
        // Graphics of a control nested inside this one are left to that control, which tints them
        // by its own state.
        const bool ofInnerControl = nearest && nearest != this && nearest->Owner().IsChildOf(Owner());
        if (!ofInnerControl) graphic->SetTint(tint);
    }
}

void Selectable::Squash(float amount) {
    // With a pressed scale of 1 `_squash` stays 0, so no spring is started either.
    if (amount == _squash || _PressedScale == 1) return;
    // The rest scale is taken only when unsquashed. Taken during a spring back, it would shrink
    // the control a little more with each press.
    if (_squash == 0) _restScale = Visual().LocalScale();
    _squash = amount;
    Visual().SetLocalScale(_restScale * Math::Lerp(1, _PressedScale, amount));
}

Task<> Selectable::SpringBack(CancellationToken token) {
    // A new press ends the loop and keeps its own squash.
    while (_squash > 0 && _shownState != State::Pressed) {
        // With a time of 0.2 and frames of 0.02 seconds, each step takes off 0.1. The last one
        // lands on 0, which restores the rest scale; a time of 0 gets there in one step.
        Squash(_SpringBackTime > 0 ? Math::MoveTowards(_squash, 0, Time::UnscaledDeltaTime() / _SpringBackTime) : 0);
        co_await NextFrame(token);
    }
}

}  // namespace Engine
