/*
 * Stops the level's time while the window is open and turns the surrender button into the right
 * way out of the level. The pause and the button's listener are both set on opening and undone on
 * closing.
 */
#include "Entities/Level/Windows/PauseWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(PauseWindowController, WindowController) {
    FIELD(_SurrenderButton).Required();
}

void PauseWindowController::OnWindowOpening() {
    WindowController::OnWindowOpening();
    SetPaused(true);
    _SurrenderButton->ClickedSignal.AddListener(this, &PauseWindowController::OnSurrender);
}

void PauseWindowController::OnWindowClosing() {
    SetPaused(false);
    _SurrenderButton->ClickedSignal.RemoveListener(this, &PauseWindowController::OnSurrender);
    WindowController::OnWindowClosing();
}

void PauseWindowController::SetPaused(bool paused) {
    const auto time = AGame::Service<TimeScaleManager>();
    // Time is toggled only when this window's own state changes, so repeated calls send one
    // request. Without a time manager the flag stays as it was.
    if (time && std::exchange(_isPausing, paused) != paused) time->TogglePause(paused);
}

void PauseWindowController::OnSurrender() {
    const auto levels = AGame::Service<LevelManager>();
    if (const auto states = levels->LevelStates()) {
        // A battle that has not begun has nothing to surrender, so the level is closed directly
        // instead.
        const bool hasBegun = states->CurrentStateType() != LevelStateType::Initial;
        hasBegun ? levels->CurrentRunInstance()->Surrender() : levels->CloseLevel();
    }
    // The end of a battle closes every window by itself.
    if (State() == WindowState::Opened) CloseWindow();
}

}  // namespace Entities
