/*
 * Ties two settings buttons to the NotificationsManager service. The toggle listens from enable to
 * disable for its button's click and for the manager's change signal; a click asks the manager to
 * flip the switch, and the display is redrawn from the manager's own state. The other button
 * passes its click on to the device settings. The service is looked up anew in each handler and
 * may be missing, in which case a click does nothing.
 */
#include "Korrin/Notifications/NotificationButtons.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Notifications/NotificationsManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Korrin {

REFLECT(NotificationsToggleButton, Component) {
    FIELD(_Button);
    FIELD(_Toggle);
}

REFLECT(OpenNotificationSettingsButton, Component) {
    FIELD(_Button);
}

void NotificationsToggleButton::OnEnable() {
    if (const Weak<NotificationsManager> notifications = AGame::Service<NotificationsManager>())
        notifications->OnNotificationEnabledChanged.AddListener(this, &NotificationsToggleButton::RefreshOnChange);
    if (_Button) _Button->ClickedSignal.AddListener(this, &NotificationsToggleButton::OnClick);
    // Drawn once here because a change made while the component was disabled had no listener to
    // report it.
    Refresh();
}

void NotificationsToggleButton::OnDisable() {
    if (const Weak<NotificationsManager> notifications = AGame::Service<NotificationsManager>())
        notifications->OnNotificationEnabledChanged.RemoveListener(this, &NotificationsToggleButton::RefreshOnChange);
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &NotificationsToggleButton::OnClick);
}

void NotificationsToggleButton::Refresh() {
    if (!_Toggle) return;
    const Weak<NotificationsManager> notifications = AGame::Service<NotificationsManager>();
    if (!notifications) {
        // Without the service there is neither on nor off to show, so the display gets a third
        // state.
        _Toggle->ApplyState(NotificationsToggleState::Unavailable);
        return;
    }
    _Toggle->ApplyState(notifications->IsNotificationsEnabled() ? NotificationsToggleState::Enabled
                                                                : NotificationsToggleState::Disabled);
}

// Leaves _Toggle alone: the new state is drawn by RefreshOnChange once the manager reports it.
void NotificationsToggleButton::OnClick() {
    if (const Weak<NotificationsManager> notifications = AGame::Service<NotificationsManager>())
        notifications->TrySetEnabled(!notifications->IsNotificationsEnabled());
}

void OpenNotificationSettingsButton::OnEnable() {
    if (_Button) _Button->ClickedSignal.AddListener(this, &OpenNotificationSettingsButton::OnClick);
}

void OpenNotificationSettingsButton::OnDisable() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &OpenNotificationSettingsButton::OnClick);
}

void OpenNotificationSettingsButton::OnClick() {
    if (const Weak<NotificationsManager> notifications = AGame::Service<NotificationsManager>())
        notifications->OpenNotificationSettings();
}

}  // namespace Korrin
