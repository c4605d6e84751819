/*
 * Shows an update prompt and turns its two buttons into a result. PrepareToOpenWindow reads the
 * context into the displays and stores _updateRequired, which OnUpdateClicked later reads to
 * decide whether the click also closes the window. The button listeners are added on wake and
 * removed on destroy.
 */
#include "Entities/ClientUpdates/ClientUpdateWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/Versions/GameVersionDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(ClientUpdateWindowController, AWindowController) {
    FIELD(_CurrentVersionDisplay);
    FIELD(_NewVersionDisplay);
    FIELD(_IgnoreButton).Required();
    FIELD(_UpdateButton).Required();
    FIELD(_UpdateRequiredToggle).Required();
}

void ClientUpdateWindowController::OnWake() {
    WindowController::OnWake();
    _IgnoreButton->ClickedSignal.AddListener(this, &ClientUpdateWindowController::OnIgnoreClicked);
    _UpdateButton->ClickedSignal.AddListener(this, &ClientUpdateWindowController::OnUpdateClicked);
}

void ClientUpdateWindowController::OnDestroy() {
    // The buttons are weak references that may already be gone at this point, so each is tested
    // before its listener is removed.
    if (_IgnoreButton)
        _IgnoreButton->ClickedSignal.RemoveListener(this, &ClientUpdateWindowController::OnIgnoreClicked);
    if (_UpdateButton)
        _UpdateButton->ClickedSignal.RemoveListener(this, &ClientUpdateWindowController::OnUpdateClicked);
    WindowController::OnDestroy();
}

void ClientUpdateWindowController::PrepareToOpenWindow(ClientUpdateContext& context) {
    if (_CurrentVersionDisplay) _CurrentVersionDisplay->SetVersion(context.CurrentVersion());
    _updateRequired = context.IsRequired();
    if (_NewVersionDisplay)
        _NewVersionDisplay->SetVersion(_updateRequired ? context.RequiredVersion() : context.RecommendedVersion());
    _UpdateRequiredToggle->SetState(_updateRequired, true);
    // A required update has no way past it: the button that would decline is not there to press.
    _IgnoreButton->Owner().SetActive(!_updateRequired);
    // Going back is another way to decline, so it follows the same flag as the ignore button.
    CloseWindowOnBackPress = !_updateRequired;
}

void ClientUpdateWindowController::OnIgnoreClicked() {
    // The boxed result is true for a declined update, where OnUpdateClicked closes with false.
    CloseWindow(Boxed(true));
}

void ClientUpdateWindowController::OnUpdateClicked() {
    // Without a context or a callback the call is skipped, and a recommended update's window still
    // closes.
    if (HasContext() && CurrentContext().UpdateCallback) CurrentContext().UpdateCallback();
    if (!_updateRequired) CloseWindow(Boxed(false));
}

}  // namespace Entities
