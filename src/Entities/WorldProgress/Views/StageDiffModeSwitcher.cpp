/*
 * Runs a row of mode tabs that holds no mode of its own: the current one is read through Context,
 * and a click is passed to Context's callback. A click does not move the selection by itself, so
 * whoever changes the mode has to call Refresh afterwards.
 */
#include "Entities/WorldProgress/Views/StageDiffModeSwitcher.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(StageDiffModeButton, AViewBehaviour) {
    FIELD(_Button);
    FIELD(_LockedToggle);
    FIELD(_NotificationToggle);
    FIELD(_SelectedToggle);
}

REFLECT_STRUCT(StageModeTab) {
    FIELD(_StageDiffMode).Alias("_StageMode");
    FIELD(_Button).Required();
}

REFLECT(StageDiffModeSwitcher, Component) {
    FIELD(_StageModeTabs);
}

void StageDiffModeButton::OnWake() {
    if (_Button) _Button->ClickedSignal.AddListener(this, [this] { ButtonClickedSignal.Dispatch(); });
    AViewBehaviour::OnWake();
}

void StageDiffModeButton::SetLockedState(bool locked) {
    if (_LockedToggle) _LockedToggle->SetState(locked);
}

void StageDiffModeButton::SetSelectedState(bool selected) {
    if (_SelectedToggle) _SelectedToggle->SetState(selected);
}

void StageDiffModeButton::SetNotificationState(bool notified) {
    if (_NotificationToggle) _NotificationToggle->SetState(notified);
}

void StageDiffModeSwitcher::OnWake() {
    Refresh();
    for (const StageModeTab& tab : _StageModeTabs) {
        // The mode is copied into the listener, since the loop's tab reference is gone by the time
        // of a click. Context is looked up at the click, so it may be filled or replaced after
        // waking.
        tab._Button->ButtonClickedSignal.AddListener(this, [this, mode = tab._StageDiffMode] {
            if (Context.SetStageModeCallback) Context.SetStageModeCallback(mode);
        });
        // Both marks start off; states set before waking are overwritten here.
        tab._Button->SetLockedState(false);
        tab._Button->SetNotificationState(false);
    }
}

void StageDiffModeSwitcher::Refresh() {
    // Goes over every tab, so that the one selected before is switched off in the same pass.
    for (const StageModeTab& tab : _StageModeTabs)
        tab._Button->SetSelectedState(tab._StageDiffMode == CurrentStageDiffMode());
}

void StageDiffModeSwitcher::SetLockStates(const ModeStates& lockStates) {
    SetStates(lockStates, &StageDiffModeButton::SetLockedState);
}

void StageDiffModeSwitcher::SetNotificationStates(const ModeStates& notificationStates) {
    SetStates(notificationStates, &StageDiffModeButton::SetNotificationState);
}

void StageDiffModeSwitcher::SetStates(const ModeStates& states, void (StageDiffModeButton::*set)(bool)) {
    for (const StageModeTab& tab : _StageModeTabs) {
        // The lookup tells an absent mode from one stored as false: given only Normal with false,
        // the Normal tab is switched off and the others are untouched.
        if (states.contains(tab._StageDiffMode)) ((*tab._Button).*set)(states.GetOr(tab._StageDiffMode));
    }
}

}  // namespace Entities
