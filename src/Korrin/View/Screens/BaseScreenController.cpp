/*
 * Turns changes of a screen's active, occluded and focus states into showing or hiding its views
 * and calling the matching hooks. A setter given the present state does nothing. SetActive and
 * SetOccluded store the new state after the views have changed, so ShowScreen and HideScreen still
 * see the old one.
 */
#include "Korrin/View/Screens/BaseScreenController.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(BaseScreenController, ABaseParentViewBehaviour) {
    FIELD(_HideScreenOnLoad).Alias("HideScreenOnLoad");
    FIELD(_OcclusionMode).Alias("OcclusionMode");
}

void BaseScreenController::SetActive(bool active) {
    if (_isActive == active) return;
    if (active) {
        // A Hide screen activated behind a window stays hidden; SetOccluded(false) shows it later,
        // since _isActive is true by then.
        if (_OcclusionMode != ScreenOcclusionMode::Hide || !_isOccluded) ShowScreenInternal();
    } else if (IsViewVisible()) {
        HideScreenInternal();
    }
    _isActive = active;
    OnScreenActiveChange(active);
}

void BaseScreenController::SetOccluded(bool occluded) {
    if (_isOccluded == occluded) return;
    if (_isActive && _OcclusionMode == ScreenOcclusionMode::Hide)
        occluded ? HideScreenInternal() : ShowScreenInternal();
    _isOccluded = occluded;
    OnScreenOccludedChange(occluded);
}

void BaseScreenController::SetFocus(bool focus) {
    if (_hasFocus == focus) return;
    _hasFocus = focus;
    OnScreenFocusChange(focus);
    // OnScreenClosing resets _firstFocus, so focus lost to a window and regained within one visit
    // does not raise OnScreenReady again.
    if (_hasFocus && !std::exchange(_firstFocus, true)) OnScreenReady();
}

void BaseScreenController::ShowScreenInternal() {
    ShowScreen();
    OnShowView(this);
}

void BaseScreenController::HideScreenInternal() {
    HideScreen();
    OnHideView(this);
}

// SetActive(false) would return early for a screen whose _isActive is still false from
// construction; this hides the views and calls the hook regardless.
void BaseScreenController::HideScreenAfterLoad() {
    HideScreenInternal();
    _isActive = false;
    OnScreenActiveChange(false);
}

void BaseScreenController::HandleBackKeyPress() {
    Debug::LogWarningFormat("[{}] Unhandled Back Key Press!", TypeName());
}

}  // namespace Korrin
