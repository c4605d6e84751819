#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class Button;
}

namespace Korrin {

class AMultiStateBehaviour;

enum class NotificationsToggleState { Enabled, Disabled, Unavailable };

/// The player's switch of all notifications. It shows what the back end says, and changes when the back end says the
/// switch changed: a refused permission leaves it as it was.
class NotificationsToggleButton final : public Component {
    REFLECTED(NotificationsToggleButton);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void RefreshOnChange(bool) { Refresh(); }
    void OnClick();

    Weak<Button> _Button;
    Weak<AMultiStateBehaviour> _Toggle;
};

/// Opens the device's notification settings of the game.
class OpenNotificationSettingsButton final : public Component {
    REFLECTED(OpenNotificationSettingsButton);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

    Weak<Button> _Button;
};

}  // namespace Korrin
