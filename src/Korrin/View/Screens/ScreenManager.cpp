/*
 * Moves the game from one screen to the next, one change at a time, and holds the details through
 * which screens load and unload. A request passes Accepts, then RunChange picks a change
 * controller, awaits it, and has EndChange settle focus and occlusion on whichever screen is
 * active afterwards. _nextScreenDefinition acts as the lock: while it is set, a further request is
 * refused, and window and occlusion events leave the screen's state for EndChange to set.
 * RunChange and Preload take a token from _running before their first wait, so that they can tell
 * when Dispose has cut them off.
 */
#include "Korrin/View/Screens/ScreenManager.h"

#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"
#include "Korrin/View/Screens/BaseScreenController.h"
#include "Korrin/View/Screens/ScreenChangeControllers.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenDetail.h"
#include "Korrin/View/Screens/Transitions/TransitionManager.h"
#include "Korrin/View/Windows/BaseWindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT_STRUCT(ScreenPreloadSettings) {
    FIELD(_BaseSceneID).Alias("ID");
    FIELD(_ScreenID);
    FIELD(_PreloadType).Alias("PreloadType");
}

REFLECT(ScreenManager, ALoadableServiceManager<>) {
    FIELD(_UseTransitionManager).Alias("UseTransitionManager");
    FIELD(_DefaultLoadThreadPriority).Alias("DefaultLoadThreadPriority");
    FIELD(_PreloadTime).Alias("PreloadTime");
    FIELD(_DefaultWaitFramesAfterLoad).Alias("DefaultWaitFramesAfterLoad");
    FIELD(_ScreenPreloadSetting).Alias("ScreenPreloadSetting").With(Obsolete("Use 'ScreenDefinitions' instead"));
}

Task<> ScreenManager::OnReboot() {
    const auto manager = AGame::TryGetService<ScreenManager>();
    return manager ? manager->DestroyManager() : Task<>();
}

namespace {

// Built with the program's static data, before a manager exists. That is why it names a static
// function, which looks the manager up only when the reboot runs it.
const RebootMember unloadScreens{RebootPhase::ScreensUnload, "ScreenManager.OnReboot", &ScreenManager::OnReboot};

std::vector<Ref<ScreenDefinition>> AuthoredScreens() {
    const auto translator = ScreenDefinitionsTranslator::Instance();
    return translator ? translator->Definitions() : std::vector<Ref<ScreenDefinition>>();
}

/// Empty when the definition can be loaded.
std::string FindFault(const IScreenDefinition* definition) {
    if (const auto* asset = Cast<IAssetScreenDefinition>(definition)) {
        if (asset->GetSceneAsset()) return {};
        return "ScreenManager.ChangeScreen: screenDefinition.SceneAsset is null or empty!";
    }
    if (const auto* legacy = Cast<ILegacyScreenDefinition>(definition)) {
        if (!legacy->ScenePath().empty()) return {};
        return "ScreenManager.ChangeScreen: screenDefinition.ScenePath is null or empty!";
    }
    // A null definition ends up here too, and is reported as type "null".
    return fmt::format("Unknown screen definition type: {}", definition ? std::string(definition->TypeName()) : "null");
}

}  // namespace

void ScreenManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<WindowManager>();
}

Task<> ScreenManager::LoadRoutine(ProgressCallback) {
    OnLoaded();
    _windowManager = co_await AGame::WaitForService<WindowManager>();
    _windowManager->WindowEventSignal().AddListener(this, &ScreenManager::OnWindowEvent);
    _windowManager->ViewOcclusionChangeSignal.AddListener(this, &ScreenManager::OnOcclusionChange);
    // The signal tells only of changes, so the state already in force is read once here.
    _isOccluded = _windowManager->ViewOccluded();
    if (_PreloadTime == ScreensPreloadTime::InLoadingRoutine) co_await Preload();
}

std::string ScreenManager::CurrentScreenID() const {
    return _activeScreen ? _activeScreen->GetScreenDefinition().ID() : "";
}

BaseScreenController* ScreenManager::ActiveSceneController() const {
    return _activeScreen ? _activeScreen->ScreenController() : nullptr;
}

Ref<IScreenDefinition> ScreenManager::TryGetScreenDefinition(std::string_view screenID) const {
    const auto screens = AuthoredScreens();
    for (const auto& screen : screens) {
        if (screen->ID() == screenID) return screen;
    }
    for (const ScreenPreloadSettings& setting : _ScreenPreloadSetting) {
        // A match on the id ends the search even if its RuntimeScreen is null; scene names are
        // tried only when no entry has the id.
        if (setting.ScreenID() == screenID) return setting.RuntimeScreen;
    }
    for (const auto& screen : screens) {
        if (screen->GetSceneAssetName() == screenID) return screen;
    }
    return nullptr;
}

IScreenDetail& ScreenManager::GetOrCreateScreenDetail(IScreenDefinition& screenDefinition) {
    // The scene key is known only to a detail, so one is made just to compare. It is dropped again
    // if a detail with the same id and key is already listed.
    const Ref<IScreenDetail> fresh = screenDefinition.GetNewScreenDetail();
    for (const Ref<IScreenDetail>& detail : _screenDetails) {
        if (detail->GetScreenDefinition().ID() == screenDefinition.ID() && detail->SceneKey() == fresh->SceneKey()) {
            return *detail;
        }
    }
    // The reference is to the detail itself and not to its slot in the vector, so it stays good
    // when the vector grows.
    return *_screenDetails.emplace_back(fresh);
}

bool ScreenManager::Accepts(const Ref<IScreenDefinition>& screenDefinition) const {
    // A null definition skips this test, as the warning reads its id, and is refused by FindFault
    // below instead.
    if (IsChanging() && screenDefinition) {
        Debug::LogWarningFormat(
            "[ScreenManager] Trying to change screen to [{}] while the screen is already being changed to [{}]",
            screenDefinition->ID(), _nextScreenDefinition->ID());
        return false;
    }
    const std::string fault = FindFault(screenDefinition.Get());
    if (!fault.empty()) Debug::LogError(fault);
    return fault.empty();
}

bool ScreenManager::ChangeScreen(const Ref<IScreenDefinition>& screenDefinition, ScreenParams paramList) {
    if (!Accepts(screenDefinition)) return false;
    // The task is not awaited, so true means that the change was started, not that it succeeded.
    // ChangeScreenAsync gives the outcome.
    RunChange(screenDefinition, std::move(paramList));
    return true;
}

Task<bool> ScreenManager::ChangeScreenAsync(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList) {
    if (!Accepts(screenDefinition)) co_return false;
    co_return co_await RunChange(screenDefinition, std::move(paramList));
}

// Both parameters are taken by value: the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
Task<bool> ScreenManager::RunChange(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList) {
    const CancellationToken token = _running.Token();
    // Set before the first signal goes out, so that a listener which asks for another change is
    // already refused.
    _nextScreenDefinition = screenDefinition;
    Ref<AScreenChangeController> controller;
    bool changed = false;
    try {
        OnScreenWillChangeSignal.Dispatch();
        // Preload leaves _preloaded false when the user has turned it off, so each later change
        // asks again, and the first one after it is turned back on does the preloading.
        if (!_preloaded && _PreloadTime == ScreensPreloadTime::OnFirstScreenChange) co_await Preload();
        // The local reference keeps the controller alive to the end of the change; the member is
        // weak and only lets Dispose reach it.
        _screenChangeController = controller = ChooseController();
        co_await controller->Run(screenDefinition, std::move(paramList));
        changed = controller->LoadedOk;
    } catch (...) {
        // After a cancel the steps below must not run: Dispose has already cleared the controller
        // and the manager's state, and a new change may have begun since.
        if (token.IsCanceled()) throw;
        Debug::LogException(std::current_exception(), this);
    }
    if (controller) Guarded([&] { controller->Finish(); });
    EndChange();
    // The transition is put away only once the screen has opened and taken its focus.
    if (controller) Guarded([&] { controller->Clear(); });
    // Let go before the signal below. A listener may start the next change from there, and
    // clearing the member afterwards would wipe out that change's controller.
    _screenChangeController = nullptr;
    if (!changed) co_return false;
    Guarded([&] { OnScreenChangedSignal.Dispatch(*screenDefinition); });
    UniversalCrashAnalytics::SetCustomKey("Screen", screenDefinition->ID());
    co_return true;
}

Ref<AScreenChangeController> ScreenManager::ChooseController() {
    const auto transitions = AGame::TryGetService<IScreenTransitionManager>();
    // With no active screen there is nothing to move away from, so the first change skips the
    // transitions and uses the authored frame count, 2 by default.
    if (!_UseTransitionManager || !transitions || !_activeScreen)
        return DefaultController(false, _DefaultWaitFramesAfterLoad);
    const TransitionPreset preset = transitions->PrepareTransition(CurrentScreenID(), _nextScreenDefinition->ID());
    // A custom controller takes precedence, and the two settings of the preset are then not passed
    // on.
    if (Ref<AScreenChangeController> custom = transitions->GetCustomController(*this)) return custom;
    return DefaultController(preset.WaitForUnloadBeforeLoad(), preset.WaitFramesAfterLoad());
}

Ref<AScreenChangeController> ScreenManager::DefaultController(bool waitForUnloadBeforeLoad, int loadDelay) {
    if (!_defaultScreenChangeController) {
        _defaultScreenChangeController = New<DefaultScreenChangeController>(*this, waitForUnloadBeforeLoad, loadDelay);
    }
    // The controller is reused, so both settings are written every time. After a preset with true
    // and 5, a plain change would otherwise still wait for the unload and for 5 frames.
    _defaultScreenChangeController->WaitForUnloadBeforeLoad = waitForUnloadBeforeLoad;
    _defaultScreenChangeController->LoadDelay = loadDelay;
    return _defaultScreenChangeController;
}

void ScreenManager::EndChange() {
    // A failed change can leave a screen here that is not loaded. It is dropped, so the hooks
    // below are skipped, but the change still ends.
    if (_activeScreen && !_activeScreen->IsLoaded()) _activeScreen = nullptr;
    if (BaseScreenController* screen = ActiveSceneController()) {
        Guarded([&] { screen->OnScreenOpened(); }, screen);
        // Window events pass it by during a change, and so would a window that these very hooks open.
        const auto hasWindows = [this] { return _windowManager && !_windowManager->OpenedWindows().empty(); };
        Guarded([&] { screen->SetFocus(!hasWindows()); }, screen);
        // Say no window is open: the line above gives focus, and its hook opens a popup.
        // OnWindowEvent ignores that Opening because the change is still on, so focus is taken
        // back here.
        if (hasWindows()) Guarded([&] { screen->SetFocus(false); }, screen);
        Guarded([&] { screen->SetOccluded(_isOccluded); }, screen);
    }
    // Cleared last, so a change requested from one of the hooks above is refused. From here on,
    // window and occlusion events act on the screen directly again.
    _nextScreenDefinition = nullptr;
}

void ScreenManager::OnFrameUpdate() {
    BaseScreenController* screen = ActiveSceneController();
    if (!screen || !Input::WasKeyReleased(Key::Back)) return;
    // A bubble sits above every window, so it is the first thing that the back key takes away.
    const Weak<InfoBubbleManager> bubbles = AGame::TryGetService<InfoBubbleManager>();
    if (bubbles && bubbles->HideAllBubbles()) return;
    // One press has one taker: the screen if it has focus, else the window in focus. With neither,
    // the press is dropped.
    if (screen->HasFocus()) return screen->HandleBackKeyPress();
    const WindowDetail* window = _windowManager ? _windowManager->WindowDetailInFocus() : nullptr;
    if (window && window->GetWindowController()) window->GetWindowController()->HandleBackKeyPress();
}

void ScreenManager::OnWindowEvent(WindowEventType eventType, WindowDetail* windowDetail) {
    BaseScreenController* screen = ActiveSceneController();
    if (!screen) return;
    // The callback hears of window events during a change as well; only the focus below waits for
    // EndChange.
    if (auto* callback = Cast<IWindowManagerUpdateCallback>(screen)) {
        callback->OnWindowManagerUpdate(eventType, windowDetail);
    }
    if (IsChanging()) return;
    if (eventType == WindowEventType::Opening) screen->SetFocus(false);
    // Closing one of two windows does not bring focus back, since only AllClosed does.
    if (eventType == WindowEventType::AllClosed) screen->SetFocus(true);
}

void ScreenManager::OnOcclusionChange(bool occluded) {
    // The exchange comes first so that the new value is stored even during a change, when
    // EndChange will pass it on. A repeated value stops here, and the screen is not told twice.
    if (std::exchange(_isOccluded, occluded) == occluded || IsChanging()) return;
    if (BaseScreenController* screen = ActiveSceneController()) screen->SetOccluded(occluded);
}

bool ScreenManager::PreloadUserTurnedOn() {
    // A player who has never set this counts as having it on, because the default is 1.
    return Preferences::GetInt(PRELOAD_TURNED_ON_KEY, 1) == 1;
}

void ScreenManager::SetPreloadUserTurnedOn(bool on) {
    Preferences::SetInt(PRELOAD_TURNED_ON_KEY, on ? 1 : 0);
    Preferences::Save();
}

void ScreenManager::SetPreloaded(bool preloaded) {
    _preloaded = preloaded;
    // Goes out on every call with true, even if the flag was already set.
    if (preloaded) OnPreloadCompleteSignal.Dispatch();
}

Task<bool> ScreenManager::PreloadScreens() {
    if (_PreloadTime != ScreensPreloadTime::Manual) co_return false;
    co_return co_await Preload();
}

Task<bool> ScreenManager::Preload() {
    const CancellationToken token = _running.Token();
    // The manager registers before its own load routine has the window manager, so a first change
    // can get here ahead of it.
    co_await AGame::WaitForService<WindowManager>();
    if (!PreloadUserTurnedOn()) {
        Debug::LogWarning("ScreenManager.PreloadScreens() Preload is turned off by user!");
        co_return false;
    }
    if (_preloaded) {
        Debug::LogWarning("ScreenManager.PreloadScreens() called again. Preload is already completed!");
        co_return false;
    }
    // Every authored screen gets its detail now; only those marked to preload start loading. One that fails has been
    // logged, and gets another try when it is opened.
    std::vector<Task<>> loads;
    for (const auto& screen : AuthoredScreens()) {
        if (!screen) continue;
        if (screen->PreloadType() == ScreenPreloadType::Preload) {
            // PreloadScreen holds its own reference to the definition, so the load does not depend
            // on this loop's temporary list.
            loads.push_back(WithoutResult(PreloadScreen(screen)));
        } else {
            GetOrCreateScreenDetail(*screen);
        }
    }
    // Done as the last of them has loaded, with no frame's wait after it: a wait would put off the first screen by a
    // frame, and every battle after it would draw its chances on other frames.
    co_await WhenAll(std::move(loads));
    // Dispose may have run during the loads and reset _preloaded. Without this check the flag
    // would be set again, and the signal sent, for a run that is over.
    token.ThrowIfCanceled();
    SetPreloaded(true);
    co_return true;
}

Task<bool> ScreenManager::PreloadScreen(Ref<IScreenDefinition> screenDefinition) {
    if (!screenDefinition) co_return false;
    // A counted reference, because UnloadAllScreens may empty the list while this waits.
    const Ref<IScreenDetail> detail = &GetOrCreateScreenDetail(*screenDefinition);
    if (!detail->IsLoaded()) detail->TryStartLoading(*this, true);
    co_await detail->WaitForLoadingFinished();
    co_return detail->IsLoaded();
}

Task<> ScreenManager::UnloadAllScreens() {
    // Cleared before any hook runs, so that the back key and window events no longer reach a
    // screen that is going away.
    _activeScreen = nullptr;
    std::vector<Task<>> unloads;
    // The list is taken out whole, so a hook that asks for a screen detail adds to a new list and
    // does not disturb this loop.
    for (const Ref<IScreenDetail>& detail : std::exchange(_screenDetails, {})) {
        if (BaseScreenController* screen = detail->ScreenController()) {
            Guarded([&] { screen->OnScreenWillDestroy(); }, screen);
        }
        // One already unloading is waited for too, so that no screen of this start outlives it.
        if (detail->IsLoaded() || detail->IsLoading() || detail->IsUnloading())
            unloads.push_back(detail->DisposeScreen(*this, true));
    }
    return WhenAll(std::move(unloads));
}

void ScreenManager::Dispose() {
    _running.Restart();
    // A cancelled RunChange rethrows before its own Clear, so the controller is cleared here.
    if (_screenChangeController) _screenChangeController->Clear();
    // Null if the load routine has not got that far, or after an earlier Dispose; there are then
    // no listeners to remove.
    if (_windowManager) {
        _windowManager->WindowEventSignal().RemoveListener(this, &ScreenManager::OnWindowEvent);
        _windowManager->ViewOcclusionChangeSignal.RemoveListener(this, &ScreenManager::OnOcclusionChange);
    }
    _windowManager = nullptr;
    _activeScreen = nullptr;
    _nextScreenDefinition = nullptr;
    _preloaded = false;
    OnScreenChangedSignal.RemoveAllListeners();
    OnPreloadCompleteSignal.RemoveAllListeners();
    OnScreenStartChangingSignal.RemoveAllListeners();
}

Task<> ScreenManager::DestroyManager() {
    // Dispose comes first, so that a running change is cancelled before the screens under it are
    // unloaded.
    Dispose();
    return UnloadManager();
}

}  // namespace Korrin
