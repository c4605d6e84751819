#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Entities {

/// Pauses the game for as long as it is open, and lets the player give up.
class PauseWindowController final : public WindowController<> {
    REFLECTED(PauseWindowController);

private:
    void OnWindowOpening() override;
    void OnWindowClosing() override;
    void SetPaused(bool paused);
    void OnSurrender();

    Weak<Button> _SurrenderButton;
    bool _isPausing = false;
};

}  // namespace Entities
