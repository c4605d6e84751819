/*
 * Carries out one change of screen as steps that the two Run methods put in order: announce the
 * closing, load or reload, prepare the new screen, put the old one away, and attach the windows.
 * _oldScreen, _newScreenDetail and _screenDefinition carry the run's state between steps, so
 * InitializeController has to come first and Clear last. The manager's active screen switches in
 * InitializeNewScreen. Finish completes the hand-over for a run that stopped after that point.
 */
#include "Korrin/View/Screens/ScreenChangeControllers.h"

#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Screens/BaseScreenController.h"
#include "Korrin/View/Screens/SceneRoots.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenDetail.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Screens/Transitions/AScreenTransition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

AScreenChangeController::AScreenChangeController(ScreenManager& screenManager, bool waitForUnloadBeforeLoad,
                                                 int loadDelay)
    : WaitForUnloadBeforeLoad(waitForUnloadBeforeLoad), LoadDelay(loadDelay), _screenManager(&screenManager) {}

void AScreenChangeController::InitializeController(const Ref<IScreenDefinition>& screenDefinition) {
    LoadedOk = true;
    // Step checks this token after each wait, so it has to be fetched anew before the first step
    // of a run.
    _token = _screenManager->_running.Token();
    _screenDefinition = screenDefinition;
    _oldScreen = _screenManager->ActiveScreen();
    _newScreenDetail = nullptr;
}

void AScreenChangeController::NotifyActiveScreenOfClosing() {
    BaseScreenController* screen = _screenManager->ActiveSceneController();
    if (!screen) return;
    screen->OnScreenClosing();
    // Relies on _oldScreen, which InitializeController took from the same manager; a screen whose
    // scene will be kept hears only of the closing.
    if (_oldScreen->IsGoingToBeUnloaded(*_screenManager)) screen->OnScreenWillDestroy();
}

Task<> AScreenChangeController::Step(Task<> step) {
    co_await WithCancellation(std::move(step), _token);
    // Stops the run even when the step itself ended normally but the token was canceled meanwhile.
    _token.ThrowIfCanceled();
}

bool AScreenChangeController::IsSameScene() const {
    if (!_oldScreen) return false;
    IScreenDefinition& active = _oldScreen->GetScreenDefinition();
    // An equal id is not enough. Two definitions with the id "Shop" but different scene keys or
    // paths count as different screens, so the old one is unloaded and the new one loaded.
    if (active.ID() != _screenDefinition->ID()) return false;
    if (Cast<AssetScreenDetail>(_oldScreen.Get())) {
        const auto* requested = Cast<IAssetScreenDefinition>(_screenDefinition.Get());
        const auto* shown = Cast<IAssetScreenDefinition>(&active);
        return requested && shown && requested->GetSceneAsset().Key() == shown->GetSceneAsset().Key();
    }
    if (Cast<LegacyScreenDetail>(_oldScreen.Get())) {
        const auto* requested = Cast<ILegacyScreenDefinition>(_screenDefinition.Get());
        const auto* shown = Cast<ILegacyScreenDefinition>(&active);
        return requested && shown && requested->ScenePath() == shown->ScenePath();
    }
    return false;
}

SceneReloadMode AScreenChangeController::ReloadMode() const {
    return WaitForUnloadBeforeLoad ? SceneReloadMode::UnloadFullyBeforeLoad
                                   : SceneReloadMode::UnloadAsyncAndLoadWaitForBoth;
}

Task<> AScreenChangeController::ReloadScreen(SceneReloadMode mode, ScreenParams paramList) {
    _newScreenDetail = &_screenManager->GetOrCreateScreenDetail(*_screenDefinition);
    // A reload has no separate old screen. With this null, the later steps find nothing to
    // unfocus, hide or unload, and the changing signal carries no old definition.
    _oldScreen = nullptr;
    return Step(_newScreenDetail->ReloadScene(*_screenManager, mode, std::move(paramList)));
}

Task<> AScreenChangeController::LoadNewScreen(Action<> onComplete, ScreenParams) {
    _newScreenDetail = &_screenManager->GetOrCreateScreenDetail(*_screenDefinition);
    // A screen whose scene is already loaded skips straight to the callback and leaves the loading
    // priority alone.
    if (!_newScreenDetail->IsLoaded()) {
        const ThreadPriority standard = _screenManager->DefaultLoadThreadPriority();
        const bool ownPriority = _newScreenDetail->ChangeLoadPriority();
        if (ownPriority) {
            Scene::SetBackgroundLoadingPriority(_newScreenDetail->LoadThreadPriority());
        } else if (Scene::BackgroundLoadingPriority() != standard) {
            // Also puts right a priority left behind by an earlier load whose wait threw before
            // the line that restores it.
            Scene::SetBackgroundLoadingPriority(standard);
        }
        _newScreenDetail->TryStartLoading(*_screenManager, false);
        co_await Step(_newScreenDetail->WaitForLoadingFinished());
        if (ownPriority) Scene::SetBackgroundLoadingPriority(standard);
    }
    if (onComplete) onComplete();
}

Task<> AScreenChangeController::WaitForLoadDelay() {
    // A delay of zero or less does not wait at all.
    if (LoadDelay > 0) co_await Frames(LoadDelay, _token);
}

bool AScreenChangeController::CheckNewScreenValid() {
    if (_newScreenDetail->IsLoaded()) return true;
    Debug::LogErrorFormat("[ScreenManager] Couldn't load screen [{}] - screen changing aborted!",
                          _screenDefinition->ID());
    // The assignment is also the result: LoadedOk becomes false and the caller gets false.
    return LoadedOk = false;
}

void AScreenChangeController::InitializeNewScreen(const ScreenParams& paramList) {
    const Weak<BaseScreenController> screen = _newScreenDetail->ScreenController();
    // Has to come before SetActive, which reads the occluded state: a Hide screen opened behind a
    // window is then not shown.
    screen->SetOccluded(_screenManager->IsOccluded());
    screen->SetActive(true);
    // After a reload or an awaited unload _oldScreen is already null; otherwise the old screen
    // gives up focus before the manager's active screen changes.
    if (_oldScreen && _oldScreen->ScreenController()) _oldScreen->ScreenController()->SetFocus(false);
    _screenManager->_activeScreen = _newScreenDetail;

    auto listeners = ComponentsOnRoots<IOnScreenPrepareListener>(*_newScreenDetail->LoadedScene());
    // Lowest number first, so -10 runs before 0; the stable sort keeps listeners of equal priority
    // in the order of the roots.
    std::ranges::stable_sort(listeners, {}, [](const auto& listener) { return listener->GetScreenPreparePriority(); });
    for (const auto& listener : listeners) {
        // The list is gathered once for both passes and holds weak references, as a listener may
        // remove itself or another along the way. One added during the passes is not called this
        // time.
        if (listener) listener->OnScreenAwake(*screen);
    }
    for (const auto& listener : listeners) {
        if (listener) listener->OnScreenStart(*screen);
    }
    screen->PrepareScreen(paramList);
    _screenManager->DispatchNewScreenShownSignal(*_newScreenDetail);
}

void AScreenChangeController::DispatchScreenChangingSignal() {
    // Null for the first screen, after a reload and after an awaited unload. Both runs dispatch
    // this after InitializeNewScreen, when the new screen is already the active one.
    IScreenDefinition* old = _oldScreen ? &_oldScreen->GetScreenDefinition() : nullptr;
    _screenManager->DispatchScreenStartChangingSignal({_screenDefinition, old});
}

void AScreenChangeController::HideOldScreen() {
    // A reference of its own keeps the detail alive should a hook or listener cause _oldScreen to
    // be cleared.
    const Ref<IScreenDetail> old = _oldScreen;
    if (!old) return;
    BaseScreenController* screen = old->ScreenController();
    if (screen) screen->SetFocus(false);
    Guarded([&] { _screenManager->DispatchOldScreenHiddenSignal(*old); });
    if (WindowManager* windows = _screenManager->GetWindowManager(); screen && windows) {
        // The windows' root behaviour is taken off the old screen here and added to the new one in
        // ActivateNewScreen.
        screen->RemoveChildBehaviour(&windows->RootViewEventBehaviour());
    }
    // If the new screen has already taken over, it stays active. In an awaited unload the old one
    // is still named here, and the manager then has no active screen until InitializeNewScreen.
    if (_screenManager->_activeScreen == old) _screenManager->_activeScreen = nullptr;
}

Task<> AScreenChangeController::UnloadOldScreenWait() {
    const Ref<IScreenDetail> old = _oldScreen;
    if (!old) co_return;
    HideOldScreen();
    co_await old->DisposeScreen(*_screenManager, false);
    // The member may have changed during the wait, so only the screen put away by this call is
    // dropped.
    if (_oldScreen == old) _oldScreen = nullptr;
}

void AScreenChangeController::UnloadOldScreen() {
    const Ref<IScreenDetail> old = _oldScreen;
    if (!old) return;
    HideOldScreen();
    // Cleared before the disposal starts, since nobody waits for that task; a later call then
    // finds no old screen to put away twice.
    if (_oldScreen == old) _oldScreen = nullptr;
    old->DisposeScreen(*_screenManager, false);
}

void AScreenChangeController::ActivateNewScreen() {
    _newScreenDetail->TrySetAsActiveScreen();
    if (WindowManager* windows = _screenManager->GetWindowManager()) {
        _newScreenDetail->ScreenController()->AddChildBehaviour(windows->RootViewEventBehaviour());
    }
}

// Does nothing if the load failed or the new screen never became active. If PrepareScreen threw,
// the active screen had already switched, so the old one is unloaded and the new one activated
// here.
void AScreenChangeController::Finish() {
    // A hook that threw after the new screen was shown has left both standing.
    if (_newScreenDetail && _newScreenDetail->IsLoaded() && _screenManager->_activeScreen == _newScreenDetail) {
        if (!IsSameScene()) UnloadOldScreen();
        ActivateNewScreen();
    }
}

void AScreenChangeController::Clear() {
    _newScreenDetail = nullptr;
    _screenDefinition = nullptr;
    _oldScreen = nullptr;
}

Task<> DefaultScreenChangeController::Run(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList) {
    InitializeController(screenDefinition);
    NotifyActiveScreenOfClosing();
    // Asked before any unload, because UnloadOldScreenWait clears _oldScreen and the comparison
    // would then be false.
    if (IsSameScene()) {
        co_await ReloadScreen(ReloadMode(), paramList);
    } else {
        if (WaitForUnloadBeforeLoad) co_await Step(UnloadOldScreenWait());
        co_await LoadNewScreen({}, paramList);
        // The delay passes before the new screen is prepared and activated; the transition run
        // waits after preparing it instead.
        co_await WaitForLoadDelay();
    }
    // After a failed load of a different scene, the old screen is still active unless
    // WaitForUnloadBeforeLoad had it unloaded first.
    if (CheckNewScreenValid()) {
        InitializeNewScreen(paramList);
        DispatchScreenChangingSignal();
        if (!WaitForUnloadBeforeLoad) UnloadOldScreen();
        ActivateNewScreen();
    }
    Clear();
}

DefaultTransitionScreenChangeController::DefaultTransitionScreenChangeController(ScreenManager& screenManager,
                                                                                 bool waitForUnloadBeforeLoad,
                                                                                 int loadDelay,
                                                                                 IScreenTransition& transition)
    : AScreenChangeController(screenManager, waitForUnloadBeforeLoad, loadDelay), ScreenTransition(&transition) {}

Task<> DefaultTransitionScreenChangeController::Run(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList) {
    // Clear empties ScreenTransition, so the run holds its own reference across the waits.
    const Ref<IScreenTransition> transition = ScreenTransition;
    InitializeController(screenDefinition);
    NotifyActiveScreenOfClosing();
    co_await Step(transition->OnOldScreenClosing(_oldScreen));
    transition->EnableTransitionOverlay();
    if (IsSameScene()) {
        co_await ReloadScreen(ReloadMode(), paramList);
    } else {
        if (WaitForUnloadBeforeLoad) co_await Step(UnloadOldScreenWait());
        co_await LoadNewScreen({}, paramList);
    }
    // Leaves without clearing; the transition's Cleanup comes with the manager's call to Clear.
    if (!CheckNewScreenValid()) co_return;

    InitializeNewScreen(paramList);
    // Waits with the new screen already prepared and the overlay enabled, so it can settle before
    // the transition goes on.
    co_await WaitForLoadDelay();
    DispatchScreenChangingSignal();
    co_await Step(transition->OnNewScreenLoaded(_newScreenDetail));
    // The transition chooses whether it animates before the old screen is unloaded and the new one
    // activated, or after both. With WaitForUnloadBeforeLoad the old screen has gone either way,
    // and only the activation moves.
    if (!transition->DisposeOldScreenBeforeAnimation()) co_await Step(transition->Animate(true));
    if (!WaitForUnloadBeforeLoad) UnloadOldScreen();
    ActivateNewScreen();
    if (transition->DisposeOldScreenBeforeAnimation()) co_await Step(transition->Animate(true));
}

void DefaultTransitionScreenChangeController::Clear() {
    AScreenChangeController::Clear();
    // The exchange makes Cleanup run once, even if Clear is called again.
    if (const Ref<IScreenTransition> transition = std::exchange(ScreenTransition, nullptr)) transition->Cleanup();
}

}  // namespace Korrin
