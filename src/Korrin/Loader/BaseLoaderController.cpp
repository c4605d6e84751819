/*
 * Drives start-up from the first frame: it registers itself as the loader, moves the game root
 * into the managers scene, runs the load setup, calls the finalizer and then marks the game as
 * loaded. LoadingRoutine wraps all this and tells a deliberate abort from a failure. Signals from
 * the items keep two figures, the weight completed and the items in progress, from which the
 * overall progress is computed. A separate routine copies that progress into the crash keys, and a
 * reboot aborts the load before it unloads the managers.
 */
#include "Korrin/Loader/BaseLoaderController.h"

#include <algorithm>

#include "Engine/Application/Application.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Loader/LoadSetupDefinition.h"
#include "Korrin/Loader/LoaderUtils.h"

namespace Korrin {

REFLECT(BaseLoaderController, Component) {
    FIELD(_Setup).Required();
}

namespace {

constexpr float CRASH_KEY_PROGRESS_STEP = 0.1f;

void MoveRootToManagersScene() {
    Scene& managers = Scene::Create(BaseLoaderController::MANAGERS_SCENE_NAME);
    managers.MakeActive();
    SceneObject& root = AGame::Instance()->Owner();
    root.MoveToScene(managers);
    root.SetAsFirstSibling();
}

void AbortLoading() {
    if (const auto loader = AGame::TryGetServiceAndCast<IGameLoader, BaseLoaderController>()) loader->Abort();
}

// Before anything is torn down, lest a service come up among the ruins.
const RebootMember abortLoading{-3000, "BaseLoaderController.Abort", &AbortLoading};
const RebootMember unloadManagers{RebootPhase::ManagersUnload, "BaseLoaderController.OnRebootGame",
                                  &BaseLoaderController::OnRebootGame};

}  // namespace

// Without a managers scene there is nothing to unload, and a finished task is returned.
Task<> BaseLoaderController::OnRebootGame() {
    Scene* managers = Scene::Find(MANAGERS_SCENE_NAME);
    return managers ? managers->UnloadAsync() : Task<>();
}

float BaseLoaderController::GetLoadingProgress() const {
    if (AGame::IsLoaded()) return 1;
    // The total is zero until a load has begun, and also when no valid item has weight; this
    // avoids dividing by it.
    if (_totalLoadWeight <= 0) return 0;
    float weight = _currentLoadCompletedWeight;
    for (const auto& item : _currentLoadingItems) weight += item->GetCurrentLoadingWeight();
    // With a total of 4, completed items worth 2 and one item of weight 1 at half, this gives 2.5
    // / 4 = 0.625. The cap keeps it below 1 until the game is marked as loaded.
    return std::clamp(weight / _totalLoadWeight, 0.0f, ALoadItemDefinition::MAX_RUNNING_PROGRESS);
}

float BaseLoaderController::CalculateTotalLoadWeight() const {
    float weight = 0;
    for (const auto& item : _Setup->GetValidLoadItems()) weight += item->LoadWeight();
    return weight;
}

void BaseLoaderController::Abort() {
    // Cancelled before the setup is terminated, so that LoadingRoutine finds its own token
    // cancelled and does not take the abort for a failure.
    _loading.Cancel();
    if (_Setup) _Setup->Terminate();
}

void BaseLoaderController::ReportCrashKeyProgress() {
    CrashKeyRoutine(DestroyToken());
}

Task<> BaseLoaderController::OnLoadStarting() {
    UniversalCrashAnalytics::SetCustomKey(LOADING_CRASH_KEY, "true");
    UniversalCrashAnalytics::SetReportEnabled(true);
    return {};
}

void BaseLoaderController::OnLoadCompleted() {
    UniversalCrashAnalytics::SetCustomKey(LOADING_CRASH_KEY, "false");
}

void BaseLoaderController::OnLoadFailed() {
    // With nobody there to react, a failed start ends the process with exit code 1.
    if (!Application::IsInteractive()) Application::RequestQuit(1);
}

Ref<ILoadFinalizer> BaseLoaderController::ResolveLoadFinalizer() {
    return _Setup->Finalizer();
}

void BaseLoaderController::OnFirstFrame() {
    LoadingRoutine();
}

Task<> BaseLoaderController::LoadingRoutine() {
    const CancellationToken token = _loading.Restart(DestroyToken());
    try {
        co_await LoadEverything(token);
        co_return;
    } catch (const OperationCanceled&) {
        // Only a cancellation of this load, by Abort or by the destruction of this component, is
        // passed on. One that arises inside a part while the token still stands is a failure.
        if (token.IsCanceled()) throw;
        Debug::LogError("[Loader] A part of start-up was cancelled", this);
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
    }
    // Set before anyone is told; it also makes the crash key routine stop.
    _failed = true;
    OnLoadFailed();
    _loadFailedSignal.Dispatch();
}

Task<> BaseLoaderController::LoadEverything(CancellationToken token) {
    // From here on a reboot can find this loader and abort it. A load that fails stays registered.
    AGame::RegisterService<IGameLoader>(this);
    _loadTime.reset();
    const double startTime = Time::RealtimeSinceStartup();
    Application::Platform().RunInBackground = true;
    Application::Platform().KeepScreenAwake = true;
    // Has to precede the crash key routine, which runs only while the game is not loaded and would
    // otherwise report the end at once.
    AGame::SetIsLoaded(false);
    ReportCrashKeyProgress();
    const std::vector<Ref<ALoadItemDefinition>> items = _Setup->GetValidLoadItems();
    _totalLoadWeight = CalculateTotalLoadWeight();
    // Puts the root outside the loader's own scene, which may be unloaded at the end.
    MoveRootToManagersScene();
    // Frames are mostly for loading until the first screen stands behind the loading screen, which then leaves at the
    // display's rate.
    Application::Platform().Loading = true;
    // Covers the ways out by error or cancellation; on success the flag is already cleared further
    // down, before the finalized signal.
    const ScopeExit loaded([] { Application::Platform().Loading = false; });

    co_await WithCancellation(OnLoadStarting(), token);
    co_await RunSetup(items, token);
    co_await WithCancellation(OnLoadEnding(), token);
    _loadTime = LoaderUtils::MillisecondsSince(startTime);
    OnLoadCompleted();
    _loadCompletedSignal.Dispatch();

    if (const Ref<ILoadFinalizer> finalizer = ResolveLoadFinalizer()) {
        // The load already counts as completed here, but the game is not yet marked as loaded, so
        // the progress still stays below 1.
        co_await WithCancellation(finalizer->TryFinalizeLoad(), token);
    }
    Application::Platform().Loading = false;
    _loadFinalizedSignal.Dispatch();
    Application::Platform().RunInBackground = _Setup->ApplicationRunInBackground();
    // The game is up, whatever one who waited for that makes of it.
    Guarded([] { AGame::SetIsLoaded(true); });

    if (_Setup->UnloadSceneOnComplete()) co_await Owner().GetScene()->UnloadAsync();
    AGame::UnregisterService<IGameLoader>(this);
}

Task<> BaseLoaderController::RunSetup(std::vector<Ref<ALoadItemDefinition>> items, CancellationToken token) {
    _Setup->Initialize();
    // However the load ends, the setup's run is closed, which cancels whatever still waits in it.
    const ScopeExit terminate([this] { _Setup->Terminate(); });
    _currentLoadingItems.clear();
    _currentLoadCompletedWeight = 0;
    for (const auto& item : items) {
        // Subscribed before the setup loads, since an item without dependencies may start at once
        // and its weight would be missed.
        item->LoadStartedSignal.AddOnce(this, &BaseLoaderController::OnItemStarted);
    }
    co_await WithCancellation(_Setup->Load(), token);
}

// Writes the key only when progress has grown by more than 0.1 since the last write: after 0.2, a
// reading of 0.28 is passed over and 0.34 is written.
Task<> BaseLoaderController::CrashKeyRoutine(CancellationToken token) {
    float reported = 0;
    while (!AGame::IsLoaded()) {
        // Not cancelled here: by the frame in which this finds the root loaded, the loader's scene may have gone.
        co_await NextFrame();
        // On a failure or abort the key keeps its last value, which shows how far start-up got.
        if (_failed || token.IsCanceled()) co_return;
        if (const float progress = GetLoadingProgress(); progress - reported > CRASH_KEY_PROGRESS_STEP) {
            reported = progress;
            UniversalCrashAnalytics::SetCustomKey(LOADING_PROGRESS_CRASH_KEY, Format("{0:0.##}", progress));
        }
    }
    UniversalCrashAnalytics::SetCustomKey(LOADING_PROGRESS_CRASH_KEY, "100");
}

void BaseLoaderController::OnItemStarted(ALoadItemDefinition& item) {
    _currentLoadingItems.emplace_back(&item);
    // Subscribed only now, so an item is in the list of running ones before its completion can
    // take it out.
    item.LoadCompletedSignal.AddOnce(this, &BaseLoaderController::OnItemCompleted);
}

void BaseLoaderController::OnItemCompleted(ALoadItemDefinition& item) {
    // The item leaves the running list as its full weight is added; in both places it would count
    // twice.
    std::erase(_currentLoadingItems, &item);
    _currentLoadCompletedWeight += item.LoadWeight();
}

}  // namespace Korrin
