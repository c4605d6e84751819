/*
 * Holds three small components that act through buttons during a level. One surrenders the current
 * run and closes the level, one passes the clicks of a group on to a target button, and one
 * presses pause when the app goes into the background. Each finds its services at the moment it
 * acts.
 */
#include "Entities/Level/Views/LevelButtons.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(BackToMenuButton, Component) {
    FIELD(_Button).Required();
}

REFLECT(PauseWhenLeavingApp, Component) {
    FIELD(_PauseButton).Required();
}

REFLECT(MultiButton, Component) {
    FIELD(_GroupedButtons);
    FIELD(_TargetButton).Required();
}

void BackToMenuButton::OnWake() {
    _Button->ClickedSignal.AddListener(this, &BackToMenuButton::OnClicked);
}

void BackToMenuButton::OnDestroy() {
    // The button may be destroyed before this component.
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &BackToMenuButton::OnClicked);
}

void BackToMenuButton::OnClicked() {
    const auto levels = AGame::Service<LevelManager>();
    if (!levels->CurrentRunInstance()) return;
    // The surrender is written to the run while it is still the current one, so this comes before
    // closing the level.
    levels->CurrentRunInstance()->SetWaveResult(WaveResultType::Surrender);
    levels->CloseLevel();
}

void MultiButton::OnLinkedButtonClicked() {
    // Runs the target's listeners without pressing the button itself. The target must not be in
    // its own group, or each click would set off the next.
    _TargetButton->ClickedSignal.Dispatch();
}

void MultiButton::OnEnable() {
    for (const Weak<Button>& button : _GroupedButtons) {
        button->ClickedSignal.AddListener(this, &MultiButton::OnLinkedButtonClicked);
    }
}

void MultiButton::OnDisable() {
    for (const Weak<Button>& button : _GroupedButtons) {
        if (button) button->ClickedSignal.RemoveListener(this, &MultiButton::OnLinkedButtonClicked);
    }
}

// While time stands still (the pause window, a level's choice, the revive offer) the battle already waits.
void PauseWhenLeavingApp::OnApplicationPause(bool paused) {
    // Coming back to the app changes nothing here.
    if (!paused || !_PauseButton || !_PauseButton->IsActiveAndEnabled()) return;
    const auto time = AGame::TryGetService<TimeScaleManager>();
    if (time && time->IsTimeRunning()) _PauseButton->Press();
}

}  // namespace Entities
