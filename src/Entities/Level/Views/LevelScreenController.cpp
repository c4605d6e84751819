/*
 * Turns the back key into a press of the pause button, and ignores it while that button is
 * unavailable.
 */
#include "Entities/Level/Views/LevelScreenController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"

namespace Entities {

REFLECT(LevelScreenController, ScreenController) {
    FIELD(_PauseButton).Required();
}

void LevelScreenController::HandleBackKeyPress() {
    if (_PauseButton->IsActiveAndEnabled()) _PauseButton->Press();
}

}  // namespace Entities
