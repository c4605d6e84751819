#pragma once

#include "Korrin/ClientUpdates/ClientUpdateRule.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AToggleableBehaviour;
class GameVersionDisplay;
}  // namespace Korrin

namespace Entities {

using namespace Korrin;

/// Asks the player to update from the store. A recommended update can be declined; a required one shows no way past
/// it, and its update button leaves the window open for when the player comes back.
class ClientUpdateWindowController final : public WindowController<ClientUpdateContext> {
    REFLECTED(ClientUpdateWindowController);

public:
    bool UpdateRequired() const { return _updateRequired; }

private:
    void OnWake() override;
    void OnDestroy() override;
    void PrepareToOpenWindow(ClientUpdateContext& context) override;
    void OnIgnoreClicked();
    void OnUpdateClicked();

    Weak<GameVersionDisplay> _CurrentVersionDisplay;
    Weak<GameVersionDisplay> _NewVersionDisplay;
    Weak<Button> _IgnoreButton;
    Weak<Button> _UpdateButton;
    Weak<AToggleableBehaviour> _UpdateRequiredToggle;

    bool _updateRequired = false;
};

}  // namespace Entities
