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
    FIELD(StageDiffMode);
    FIELD(Button).Required();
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
        tab.Button->ButtonClickedSignal.AddListener(this, [this, mode = tab.StageDiffMode] {
            if (Context.SetStageModeCallback) Context.SetStageModeCallback(mode);
        });
        tab.Button->SetLockedState(false);
        tab.Button->SetNotificationState(false);
    }
}

void StageDiffModeSwitcher::Refresh() {
    for (const StageModeTab& tab : _StageModeTabs)
        tab.Button->SetSelectedState(tab.StageDiffMode == CurrentStageDiffMode());
}

void StageDiffModeSwitcher::SetLockStates(const ModeStates& lockStates) {
    SetStates(lockStates, &StageDiffModeButton::SetLockedState);
}

void StageDiffModeSwitcher::SetNotificationStates(const ModeStates& notificationStates) {
    SetStates(notificationStates, &StageDiffModeButton::SetNotificationState);
}

void StageDiffModeSwitcher::SetStates(const ModeStates& states, void (StageDiffModeButton::*set)(bool)) {
    for (const StageModeTab& tab : _StageModeTabs) {
        if (states.contains(tab.StageDiffMode)) ((*tab.Button).*set)(states.GetOr(tab.StageDiffMode));
    }
}

}  // namespace Entities
