#pragma once

#include "Entities/Notifications/NotificationGroups.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class NotificationsManager;
}  // namespace Korrin

namespace Entities {

/// Invites the player to switch a group on. Enable first asks for notifications where they are off, and stays open.
class EnableNotificationsGroupWindowController final : public WindowController<EnableNotificationsContext> {
    REFLECTED(EnableNotificationsGroupWindowController);

protected:
    void PrepareToOpenWindow(EnableNotificationsContext& context) override;
    void OnWindowClosing() override;

private:
    void OnEnablePressed();
    void OnClosePressed();

    Weak<Button> _EnableButton;
    Weak<Button> _CloseButton;
    Weak<Text> _Description;
    Weak<NotificationsManager> _notifications;
};

/// One group's row in the notification settings, with its switch.
class NotificationGroupEntryController final : public Component {
    REFLECTED(NotificationGroupEntryController);

public:
    void SetData(Ref<NotificationGroupDefinition> group, bool state);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPressed();

    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _EnabledToggleState;
    Weak<Text> _Description;
    Ref<NotificationGroupDefinition> _group;
    bool _state = false;
};

/// The master switch of all notifications, and a row for each group.
class NotificationsSettingsWindow final : public WindowController<> {
    REFLECTED(NotificationsSettingsWindow);

protected:
    void PrepareToOpenWindow() override;
    void OnWindowClosing() override;

private:
    void OnMasterPressed();
    Task<> SwitchAll(bool enabled, CancellationToken token);
    void ShowMaster();

    Ref<NotificationGroupEntryController> _NotificationGroupEntryTemplate;
    Weak<SceneObject> _Content;
    Weak<Button> _NotificationsEnabledButton;
    Weak<AToggleableBehaviour> _NotificationsEnabledToggleState;
    Weak<NotificationsManager> _notifications;
    Weak<NotificationGroupsManager> _groups;
    CancellationSource _switching;
};

}  // namespace Entities
