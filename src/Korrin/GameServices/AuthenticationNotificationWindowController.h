#pragma once

#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Text;
}

namespace Korrin {

/// One message that the live team sent this player, with what support needs to find it again.
class AuthenticationNotificationWindowController final : public WindowController<GameServicesNotification> {
    REFLECTED(AuthenticationNotificationWindowController);

public:
    /// Writes the notification's message, case id and player id into the texts that are authored.
    void UpdateVisual(const GameServicesNotification& notification);

private:
    void PrepareToOpenWindow(GameServicesNotification& notification) override;
    [[noreturn]] void RefuseContext(const Ref<Object>& context) const override;

    Weak<Text> _MessageText;
    Weak<Text> _CaseIdText;
    Weak<Text> _PlayerIdText;
};

}  // namespace Korrin
