#pragma once

#include "Entities/View/ScreenController.h"

namespace Engine {
class Button;
}

namespace Entities {

/// The battle's screen. The back key pauses it.
class LevelScreenController final : public ScreenController {
    REFLECTED(LevelScreenController);

public:
    void HandleBackKeyPress() override;

private:
    Weak<Button> _PauseButton;
};

}  // namespace Entities
