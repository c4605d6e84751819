/*
 * Runs the window about one stage, letting its tabs preview modes without changing the stage's
 * selected one. A tab click goes through the switcher's Context to SetStageMode, which stores the
 * mode and redraws both the stage and the tabs.
 */
#include "Entities/WorldProgress/Views/StageInfoWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/Views/StageDiffModeSwitcher.h"
#include "Entities/WorldProgress/Views/StageDisplay.h"

namespace Entities {

REFLECT(StageInfoWindowController, AWindowController) {
    FIELD(_StageDisplay).Required().Alias("_WorldDisplay");
    FIELD(_StageModeSwitcher).Required();
}

void StageInfoWindowController::PrepareToOpenWindow(StageInfoWindowContext& context) {
    _mode = context.StageInstance->SelectedDiffMode();
    // Has to be in place before Refresh, which reads the mode back through the switcher; without a
    // getter there it would fall back to Normal.
    _StageModeSwitcher->Context = {
        .GetStageMode = {this, [this] { return _mode; }},
        .SetStageModeCallback = {this, &StageInfoWindowController::SetStageMode},
        .StageModeChangedSignal = &StageModeChangedSignal,
    };
    Refresh();
}

void StageInfoWindowController::SetStageMode(StageDiffMode mode) {
    // Stored before the signal goes out, so that listeners asking for the current mode get the new
    // one.
    _mode = mode;
    StageModeChangedSignal.Dispatch(mode);
    Refresh();
}

void StageInfoWindowController::Refresh() {
    _StageDisplay->SetStage(*CurrentContext().StageInstance, _StageModeSwitcher->CurrentStageDiffMode());
    _StageModeSwitcher->Refresh();
}

}  // namespace Entities
