/*
 * Takes one window through opening, being covered and closing, and keeps its canvas group,
 * animation and blurred background in step. Close requests are not carried out here but dispatched
 * on OnCloseRequestSignal. An opening goes from WindowWillOpen through one of two handlers to
 * FinishOpening, and a closing through its handler to FinishClosing. The handlers turn interaction
 * off directly, while UpdateInteractiveState works it out afresh from visibility, the explicit
 * flag and the animation.
 */
#include "Korrin/View/Windows/BaseWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/AWindowBehaviour.h"
#include "Korrin/View/Windows/Animation/AWindowAnimationController.h"
#include "Korrin/View/Windows/Blur/WindowBlurredBackground.h"
#include "Korrin/View/Windows/ReturnValues.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace View {
inline namespace Window {

REFLECT(BaseWindowController, ABaseParentViewBehaviour) {
    FIELD(WindowTimeScale);
    FIELD(CloseWindowOnBackPress);
    FIELD(ReturnValue);
    FIELD(AnimationController);
    FIELD(BlurredBackground);
    FIELD(WindowOccludesView);
    FIELD(ActionOnBeingOccluded);
}

BaseWindowController::BaseWindowController() = default;
BaseWindowController::~BaseWindowController() = default;

void BaseWindowController::OnWake() {
    ABaseParentViewBehaviour::OnWake();
    Group().SetAlpha(1);
    FindParts();
}

void BaseWindowController::OnDestroy() {
    ABaseParentViewBehaviour::OnDestroy();
    if (BlurredBackground) BlurredBackground->ReleaseBackground();
    BlurredBackground = nullptr;
    AnimationController = nullptr;
    OnCloseRequestSignal.RemoveAllListeners();
}

// Fills only empty fields, so authored references win. It runs again before each opening and can
// then pick up parts that were missing on waking.
void BaseWindowController::FindParts() {
    if (!AnimationController) AnimationController = GetComponent<AWindowAnimationController>();
    if (!BlurredBackground) BlurredBackground = GetComponentInChildren<AWindowBlurredBackground>(Inactive::Include);
}

CanvasGroup& BaseWindowController::Group() {
    return Owner().GetOrAddComponent<CanvasGroup>();
}

void BaseWindowController::CloseWindow(const Ref<Object>& result, const WindowClosedCallback& onClosed) {
    OnCloseRequestSignal.Dispatch(false, result, onClosed);
}

void BaseWindowController::CloseWindowImmediately(const Ref<Object>& result, const WindowClosedCallback& onClosed) {
    OnCloseRequestSignal.Dispatch(true, result, onClosed);
}

void BaseWindowController::HandleBackKeyPress() {
    if (CloseWindowOnBackPress) CloseWindow(ReturnValue ? ReturnValue->GetValue() : nullptr);
}

// Returns whether the event was a close event. One without a parameter counts as handled but
// closes nothing.
bool BaseWindowController::HandleGameEvent(std::string_view eventID, const Ref<Object>& param) {
    if (eventID != CloseWindowEvent::EventName) return false;
    if (!param) return true;
    const auto* request = Cast<CloseWindowEvent>(param.Get());
    // Goes back to the sender: its parameter is not a close request.
    if (!request) throw std::bad_cast();
    OnCloseRequestSignal.Dispatch(request->Immediately, request->Result, {});
    return true;
}

void BaseWindowController::SetInteractive(bool interactive) {
    _explicitInteractive = interactive;
    UpdateInteractiveState();
}

// All three conditions must hold. SetInteractive(true) on a hidden window is only remembered, and
// takes effect when ShowWindowInternal calls this again.
void BaseWindowController::UpdateInteractiveState() {
    const bool animating = AnimationController && AnimationController->IsAnimating();
    Group().SetInteractable(IsViewVisible() && _explicitInteractive && !animating);
}

// While the window is opening, only SinceOpening counts; once it is opened, any value but Never
// does. In other states it occludes nothing.
bool BaseWindowController::OccludesView() const {
    if (_state == WindowState::Opening) return WindowOccludesView == WindowOccludingView::SinceOpening;
    return _state == WindowState::Opened && WindowOccludesView != WindowOccludingView::Never;
}

void BaseWindowController::SetIsOccluded(bool occluded) {
    // The new value is stored before the hook runs, so that nested calls compare against it. If
    // the hook for true leads to SetIsOccluded(false), the outer call then finds false and stops.
    if (std::exchange(_isOccluded, occluded) == occluded) return;
    OnWindowOccludedChange(occluded);
    if (_isOccluded != occluded) return;  // The hook has moved windows, and the newer change has done the rest.
    ChangeOcclusionState(occluded);
    OnWindowStateChange();
}

void BaseWindowController::ChangeOcclusionState(bool occluded) {
    if (ActionOnBeingOccluded == WindowOccludedAction::Hide) occluded ? HideWindowInternal() : ShowWindowInternal();
    if (ActionOnBeingOccluded == WindowOccludedAction::Deactivate) occluded ? DeactivateWindow() : ActivateWindow();
}

void BaseWindowController::WindowWillOpen(WindowHidingBehaviour hidingBehaviour) {
    // A pooled window is opened more than once, so what the last opening left behind is reset
    // here.
    _windowReady = false;
    _hasFocus = false;
    _isOccluded = false;
    FindParts();
    const WindowManager* manager = _detail ? _detail->_manager.Get() : nullptr;
    if (!BlurredBackground || (manager && manager->DisableBlurredBackgrounds())) return;

    // The window must not be part of its own background; one pooled by deactivation is not drawn yet anyway.
    const bool hides = hidingBehaviour == WindowHidingBehaviour::Hide;
    // An alpha of 0 also stands for nothing to restore: the last line then leaves the group alone.
    const float alpha = hides ? Group().Alpha() : 0;
    if (hides) Group().SetAlpha(0);
    BlurredBackground->SetEnabled(true);
    // The manager names the layers to leave out, so the mask is their complement; without a
    // manager, all layers are included.
    if (auto* screenshot = Cast<WindowBlurredBackground>(BlurredBackground.Get()))
        screenshot->SetLayerMask(manager ? ~manager->BlurredBackgroundIgnoreLayers() : LayerMask::Everything());
    BlurredBackground->CreateBackground();
    if (alpha > 0) Group().SetAlpha(alpha);
}

Task<bool> BaseWindowController::WindowOpeningHandler() {
    const Weak<WindowDetail> opening = _detail;
    // During the wait the window may be closed and opened again. The weak reference notices
    // another detail, and the generation the same detail in a new use: if it was 3 here and is 4
    // afterwards, this opening no longer finishes the window.
    const int generation = _detail ? _detail->Generation() : 0;
    const bool animates = static_cast<bool>(AnimationController);
    if (animates) {
        Group().SetBlocksRaycasts(true);
        Group().SetInteractable(false);
        co_await AnimationController->AnimateOpen();
    }
    if (!IsDestroyed() && _detail == opening && (!opening || opening->Generation() == generation) &&
        _state == WindowState::Opening)
        FinishOpening();
    // Tells whether there was an animation controller at the start, not whether the opening was
    // finished. It is read before the wait because OnDestroy clears the field.
    co_return animates;
}

void BaseWindowController::WindowOpeningImmediatelyHandler() {
    if (AnimationController) AnimationController->SetToOpenedState();
    FinishOpening();
}

void BaseWindowController::FinishOpening() {
    // One that has been covered meanwhile blocks pointers once it is shown again.
    _previousBlocksRaycasts = true;
    Group().SetBlocksRaycasts(IsViewVisible());
    UpdateInteractiveState();
    RunHook(" in method 'BaseWindowController.OnWindowOpened', Read Exception above", [&] { OnWindowOpened(); });
}

// Opening and focus may come in either order, so this checks for both. The flag is set before the
// hook, so that a nested call cannot run OnWindowReady twice in one opening.
void BaseWindowController::CheckReadyState() {
    if (_windowReady || _state != WindowState::Opened || !_hasFocus) return;
    _windowReady = true;
    RunHook(" in method 'BaseWindowController.OnWindowReady'. See previous exception.", [&] { OnWindowReady(); });
}

void BaseWindowController::RunHook(std::string_view where, const std::function<void()>& hook) {
    // Without a detail or a manager the hook is called directly, and an exception from it reaches
    // the caller.
    if (!_detail || !_detail->_manager) return hook();
    _detail->_manager->RunHook(*_detail, where, hook);
}

Task<> BaseWindowController::WindowClosingHandler() {
    if (AnimationController) {
        Group().SetInteractable(false);
        co_await AnimationController->AnimateClose();
    }
    // The window may have been destroyed during the animation, and its group must not be touched
    // then.
    if (!IsDestroyed()) FinishClosing();
}

void BaseWindowController::WindowClosingImmediatelyHandler(const std::function<void()>& closingFinished) {
    Group().SetInteractable(false);
    // Must come before the callback, which may destroy the window along with its animation
    // controller.
    EndClosingInProgress();
    if (closingFinished) closingFinished();
    // A window that is not pooled has been destroyed by now, and released its background as it went.
    if (!IsDestroyed()) FinishClosing();
}

// Finishes whatever animation is running, an opening as well as a closing.
void BaseWindowController::EndClosingInProgress() {
    if (AnimationController) AnimationController->FinishAnimation();
}

void BaseWindowController::FinishClosing() {
    Group().SetBlocksRaycasts(false);
    if (BlurredBackground) BlurredBackground->ReleaseBackground();
}

void BaseWindowController::ShowWindowInternal() {
    Group().SetAlpha(1);
    Group().SetBlocksRaycasts(_previousBlocksRaycasts);
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetEnabled(true);
    ShowWindow();
    OnShowView(this);
    // Comes after the views have been shown, because it reads IsViewVisible.
    UpdateInteractiveState();
    if (BlurredBackground) BlurredBackground->SetEnabled(true);
}

void BaseWindowController::HideWindowInternal() {
    HideWindow();
    if (BlurredBackground) BlurredBackground->SetEnabled(false);
    // Has to be read before the group is changed below, since ShowWindowInternal restores it. A
    // second hide without a show in between would record false; SetIsOccluded prevents that by
    // ignoring repeated values.
    _previousBlocksRaycasts = Group().BlocksRaycasts();
    Group().SetAlpha(0);
    Group().SetBlocksRaycasts(false);
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetEnabled(false);
    // Views that were never shown have nothing to undo.
    if (IsViewVisible()) OnHideView(this);
    UpdateInteractiveState();
}

}  // namespace Window
}  // namespace View
}  // namespace Korrin
