/*
 * Runs the windows in which the player switches notification groups on and off. The invitation
 * window changes no group itself: it closes with a result that carries its group and the answer.
 * The settings window builds its rows from the translator's definitions, and a press on a row goes
 * straight to the groups manager, while the master button goes through the notifications manager.
 * Listeners are added when a window opens or a row is enabled, and removed when it closes or is
 * disabled.
 */
#include "Entities/Notifications/NotificationWindows.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Notifications/NotificationsManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(EnableNotificationsGroupWindowController, AWindowController) {
    FIELD(_EnableButton).Required();
    FIELD(_CloseButton).Required();
    FIELD(_Description);
}

REFLECT(NotificationGroupEntryController, Component) {
    FIELD(_Button).Required();
    FIELD(_EnabledToggleState).Required();
    FIELD(_Description);
}

REFLECT(NotificationsSettingsWindow, AWindowController) {
    FIELD(_NotificationGroupEntryTemplate).Required();
    FIELD(_Content).Required();
    FIELD(_NotificationsEnabledButton).Required();
    FIELD(_NotificationsEnabledToggleState).Required();
}

void EnableNotificationsGroupWindowController::PrepareToOpenWindow(EnableNotificationsContext& context) {
    _notifications = AGame::Service<NotificationsManager>();
    _EnableButton->ClickedSignal.AddListener(this, &EnableNotificationsGroupWindowController::OnEnablePressed);
    _CloseButton->ClickedSignal.AddListener(this, &EnableNotificationsGroupWindowController::OnClosePressed);
    // The text is optional, unlike the two buttons, so a window without it still opens.
    if (_Description && context.NotificationGroup) _Description->SetString(context.NotificationGroup->Description());
    WindowController::PrepareToOpenWindow(context);
}

void EnableNotificationsGroupWindowController::OnWindowClosing() {
    _EnableButton->ClickedSignal.RemoveListener(this, &EnableNotificationsGroupWindowController::OnEnablePressed);
    _CloseButton->ClickedSignal.RemoveListener(this, &EnableNotificationsGroupWindowController::OnClosePressed);
    WindowController::OnWindowClosing();
}

void EnableNotificationsGroupWindowController::OnEnablePressed() {
    // Without the service this test fails, and the press counts as consent at once.
    if (_notifications && !_notifications->IsNotificationsEnabled()) {
        // The device may ask first; the player presses again once notifications are on.
        _notifications->TrySetEnabled(true);
        return;
    }
    CloseWindow(New<EnableNotificationsReturnData>(CurrentContext().NotificationGroup, true));
}

void EnableNotificationsGroupWindowController::OnClosePressed() {
    CloseWindow(New<EnableNotificationsReturnData>(CurrentContext().NotificationGroup, false));
}

void NotificationGroupEntryController::OnEnable() {
    _Button->ClickedSignal.AddListener(this, &NotificationGroupEntryController::OnPressed);
}

void NotificationGroupEntryController::OnDisable() {
    _Button->ClickedSignal.RemoveListener(this, &NotificationGroupEntryController::OnPressed);
}

void NotificationGroupEntryController::SetData(Ref<NotificationGroupDefinition> group, bool state) {
    _group = std::move(group);
    _state = state;
    _EnabledToggleState->SetState(state, true);
    // The row's description field shows the group's name; the group's own description appears in
    // the invitation.
    if (_Description && _group) _Description->SetString(_group->Name());
}

void NotificationGroupEntryController::OnPressed() {
    // A row that SetData has not filled yet has no group to switch.
    if (!_group) return;
    // The row flips the copy it got from SetData and does not ask the manager again: a row that is
    // off sends true, then shows on.
    _state = !_state;
    if (const Weak<NotificationGroupsManager> groups = AGame::Service<NotificationGroupsManager>())
        groups->SetNotificationGroupState(*_group, _state);
    _EnabledToggleState->SetState(_state);
}

void NotificationsSettingsWindow::PrepareToOpenWindow() {
    WindowController::PrepareToOpenWindow();
    _notifications = AGame::Service<NotificationsManager>();
    _groups = AGame::Service<NotificationGroupsManager>();
    // Reads the manager fetched above, so it can't come any earlier.
    ShowMaster();
    _NotificationsEnabledButton->ClickedSignal.AddListener(this, &NotificationsSettingsWindow::OnMasterPressed);
    // The loop walks its own copy of the list, so destroying a child can't disturb it.
    const auto children = _Content->Children();
    for (const Ref<SceneObject>& child : children) child->Destroy();
    const Weak<NotificationGroupTranslator> translator = NotificationGroupTranslator::Instance();
    // Without the translator the window still opens, with the master switch but no rows.
    if (!translator) return;
    for (const Ref<NotificationGroupDefinition>& group : translator->Definitions()) {
        NotificationGroupEntryController& entry = Instantiate(*_NotificationGroupEntryTemplate, _Content.Get());
        // Without the groups manager the row starts as off.
        entry.SetData(group, _groups && _groups->IsNotificationGroupEnabled(group->UniqueID()));
    }
}

void NotificationsSettingsWindow::OnWindowClosing() {
    _NotificationsEnabledButton->ClickedSignal.RemoveListener(this, &NotificationsSettingsWindow::OnMasterPressed);
    WindowController::OnWindowClosing();
}

void NotificationsSettingsWindow::ShowMaster() {
    _NotificationsEnabledToggleState->SetState(_notifications && _notifications->IsNotificationsEnabled(), true);
}

void NotificationsSettingsWindow::OnMasterPressed() {
    if (!_notifications) return;
    // Asks for the opposite of the current setting, under a token that is also tied to this
    // window's destruction.
    SwitchAll(!_notifications->IsNotificationsEnabled(), _switching.Restart(DestroyToken()));
}

Task<> NotificationsSettingsWindow::SwitchAll(bool enabled, CancellationToken token) {
    co_await WithCancellation(_notifications->TrySetEnabled(enabled), token);
    // Time may have passed in the wait, so the manager is checked again. The toggle shows what the
    // manager now reports and not what was asked for, as the attempt may not have succeeded.
    if (_notifications) _NotificationsEnabledToggleState->SetState(_notifications->IsNotificationsEnabled());
}

}  // namespace Entities
