/*
 * Takes one screen's scene through its life: opened, found, set up, then kept, unloaded or
 * replaced by a fresh copy. TryStartLoading starts an operation, AwaitLoadOperation waits for it,
 * OnLoadOperationCompleted picks the scene and SetUp prepares its controller. An empty
 * _loadScreenCompletionSource means no load, a pending one a load under way and a succeeded one a
 * loaded screen. ReleaseScene is the common way out: it cancels _loading, whose token the load
 * coroutines check after their waits, and clears this state. The two details at the end supply the
 * steps that depend on how a scene is represented.
 */
#include "Korrin/View/Screens/ScreenDetail.h"

#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Screens/BaseScreenController.h"
#include "Korrin/View/Screens/SceneRoots.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"

namespace Korrin {
namespace {

// Yields a null scene only so that an unload has the same task type as a load, as TOperation
// stands for both. A scene that has already gone counts as unloaded.
Task<Weak<Scene>> UnloadSceneOperation(Weak<Scene> scene) {
    if (scene) co_await scene->UnloadAsync();
    co_return nullptr;
}

bool HeldByAnyDetail(const ScreenManager& screenManager, const Scene& scene) {
    // Compared by address, since two open copies of one scene share their name and key.
    return std::ranges::any_of(screenManager.LoadedScreens(),
                               [&](const Ref<IScreenDetail>& detail) { return detail->LoadedScene() == &scene; });
}

}  // namespace

template <class D, class S, class O>
AScreenDetail<D, S, O>::AScreenDetail(D& screenDefinition, std::string sceneKey)
    : ScreenDefinition(&screenDefinition), _sceneKey(std::move(sceneKey)) {}

template <class D, class S, class O>
AScreenDetail<D, S, O>::AScreenDetail(D& screenDefinition, std::string sceneKey, ThreadPriority loadThreadPriority)
    : _ChangeLoadPriority(true),
      _LoadThreadPriority(loadThreadPriority),
      ScreenDefinition(&screenDefinition),
      _sceneKey(std::move(sceneKey)) {}

template <class D, class S, class O>
ScreenPreloadType AScreenDetail<D, S, O>::PreloadSetting() const {
    return ScreenDefinition->PreloadType();
}

template <class D, class S, class O>
IScreenDefinition& AScreenDetail<D, S, O>::GetScreenDefinition() const {
    return *ScreenDefinition;
}

template <class D, class S, class O>
std::string AScreenDetail<D, S, O>::Describe() const {
    return fmt::format("'{}' (ID:{})", ScreenDefinition->GetSceneAssetName(), ScreenDefinition->ID());
}

template <class D, class S, class O>
float AScreenDetail<D, S, O>::LoadProgress() const {
    if (IsLoaded()) return 1;
    // With the operation done and the set-up at 0.4 this gives (1 + 0.4) / 2 = 0.7.
    return (LoadOperationProgress() + _sceneSetupProgress) / 2;
}

template <class D, class S, class O>
Scene& AScreenDetail<D, S, O>::OpenScene(LoadSceneMode mode) const {
    if (!Assets::TryLoad<SceneAsset>(_sceneKey))
        throw ScreenLoadingException("Cannot find loaded scene {}", Describe());
    return Scene::Load(_sceneKey, mode);
}

template <class D, class S, class O>
O AScreenDetail<D, S, O>::LoadSceneOperation() {
    const CancellationToken token = _loading.Token();
    // The scene opens a frame later at the earliest, so a screen that is released before then
    // never opens it.
    co_await NextFrame(token);
    co_return &OpenScene(LoadSceneMode::Additive);
}

template <class D, class S, class O>
bool AScreenDetail<D, S, O>::TryStartLoading(ScreenManager& screenManager, bool hideLoadedScreen) {
    // An unload under way does not stop a new load: ReleaseScene has already cleared the load
    // state by then.
    if (IsLoading() || IsLoaded()) return false;
    // Both must come before StartLoadOperation: the pending source makes IsLoading true and turns
    // a second call away, and the coroutines started there take their token from _loading.
    _loadScreenCompletionSource.emplace();
    _loading.Restart();
    StartLoadOperation(screenManager, hideLoadedScreen);
    return true;
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::WaitForLoadingFinished() {
    // Polls the state instead of awaiting the source, because a failed or released load drops its
    // source without a result. Ends at once when nothing is loading.
    co_await While([this] { return IsLoading(); });
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::WaitForUnloadingFinished() {
    co_await While([this] { return IsUnloading(); });
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::AwaitLoadOperation(O operation, Weak<ScreenManager> manager, bool hideLoadedScreen) {
    // Taken before the wait, so that it stands for this load even if the screen is released and
    // loaded again meanwhile.
    const CancellationToken token = _loading.Token();
    try {
        co_await operation;
    } catch (...) {
        // A load that was ended meanwhile belongs to nobody; any other failure is the look-up's to report.
        if (token.IsCanceled()) co_return;
    }
    // The operation may also have ended well after its load was released, so success needs the
    // same check.
    if (token.IsCanceled()) co_return;
    try {
        if (!manager) throw ScreenLoadingException("The screen manager of scene {} has gone", Describe());
        OnLoadOperationCompleted(operation, *manager, hideLoadedScreen);
    } catch (...) {
        // StartLoadOperation does not keep this task, so an exception that left it would reach no
        // caller.
        Debug::LogException(std::current_exception());
    }
}

template <class D, class S, class O>
void AScreenDetail<D, S, O>::OnLoadOperationCompleted(const O& operation, const ScreenManager& screenManager,
                                                      bool hideLoadedScreen) {
    S scene{};
    std::exception_ptr exception;
    // The scene is validated only once it is found. Whichever of the two answers false must also
    // fill `exception`, because it is rethrown below and must not be null.
    if (!TryGetLoadedSceneSafely(operation, screenManager, ScreenDefinition->GetSceneAssetName(), scene, exception) ||
        !ValidateScene(scene, exception)) {
        // Dropped unfinished rather than failed, so that the failure is reported once, by the one who called.
        _loadScreenCompletionSource.reset();
        std::rethrow_exception(exception);
    }
    // Stored before SetUp starts, which reads it back through LoadedScene. SetUp is not awaited
    // here and reports its own failures.
    _loadedScene = std::move(scene);
    SetUp(hideLoadedScreen, _loading.Token());
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::SetUp(bool hideLoadedScreen, CancellationToken token) {
    try {
        const Weak<Scene> scene = LoadedScene();
        // Additional scenes load one after another, before the controller is looked for. The token
        // is checked after each wait, so that a released screen goes no further.
        for (const Weak<IAdditionalSceneLoader>& loader : ComponentsOnRoots<IAdditionalSceneLoader>(*scene)) {
            co_await WithCancellation(loader->LoadAdditionalScenes(scene, {}), token);
            token.ThrowIfCanceled();
        }
        _screenController = &FindOrAddController();
        _sceneSetupProgress = 0.4f;
        // Either the caller or the controller itself can ask for the screen to start hidden.
        if (hideLoadedScreen || _screenController->HideScreenOnLoad()) _screenController->HideScreenAfterLoad();

        // External child roots are linked before InitializeScreen runs, so the controller has them
        // when it initialises.
        for (const auto& root : ComponentsOnRoots<IChildScreenRootViewBehaviour>(*scene)) {
            const auto* child = Cast<IChildViewBehaviour>(root.Get());
            if (child && child->LinkType() == ViewBehaviourLinkType::External) root->FindAndLinkToScreenController();
        }
        co_await WithCancellation(_screenController->InitializeScreen(), token);
        token.ThrowIfCanceled();
        _sceneSetupProgress = 1;
        // Comes last, as it turns IsLoaded true and lets the waiters go on. The source is still
        // there: ReleaseScene cancels the token before it drops the source, and the check above
        // would have thrown.
        _loadScreenCompletionSource->TrySetResult();
        co_return;
    } catch (...) {
        // Whoever cancelled has already cleared the state, and what is there now may belong to a
        // newer load, so nothing is touched.
        if (token.IsCanceled()) co_return;
        Debug::LogException(std::current_exception());
    }
    // A set-up that failed ends the load, so that its waiters go on, and leaves nothing open.
    if (const Weak<Scene> scene = LoadedScene()) {
        // Lets go of the scene before unloading it, so the detail does not hold a scene that is
        // closing; the local handle still reaches it.
        ReleaseScene();
        scene->Unload();
    }
    // Still needed when the scene has gone by itself, since ReleaseScene is then skipped and the
    // waiters would poll a pending load.
    _loadScreenCompletionSource.reset();
}

template <class D, class S, class O>
BaseScreenController& AScreenDetail<D, S, O>::FindOrAddController() const {
    Scene& scene = *LoadedScene();
    const auto controllers = ComponentsOnRoots<BaseScreenController>(scene);
    // With several controllers on the roots, the first one is used.
    if (!controllers.empty()) return *controllers.front();
    Debug::LogWarningFormat("[{}] ScreenController not found in scene {}! DefaultScreenController was added.",
                            TypeName(), Describe());
    SceneObject& object = SceneObject::Create("ScreenController");
    // Moved into the screen's own scene, which was opened additively and need not be the active
    // one.
    object.MoveToScene(scene);
    return object.AddComponent<BaseScreenController>();
}

template <class D, class S, class O>
bool AScreenDetail<D, S, O>::TrySetAsActiveScreen() {
    // The scene is held from before its set-up, so this can succeed while the screen is still
    // loading.
    Scene* scene = LoadedScene();
    if (scene) scene->MakeActive();
    return scene != nullptr;
}

template <class D, class S, class O>
bool AScreenDetail<D, S, O>::IsGoingToBeUnloaded(const ScreenManager& screenManager) const {
    // A scene is kept only if its own setting, the manager and the user's choice all allow it; one
    // refusal is enough to unload it.
    return PreloadSetting() == ScreenPreloadType::UnloadOnExit ||
           screenManager.PreloadTime() == ScreensPreloadTime::Disabled || !ScreenManager::PreloadUserTurnedOn();
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::DisposeScreen(const ScreenManager& screenManager, bool forceUnload) {
    // A second call joins the unload under way instead of starting another.
    if (_unloadScreenCompletionSource) {
        Debug::LogWarningFormat("[{}].DisposeScreen() Scene '{}' (ID:{}) is already being unloaded", TypeName(),
                                ScreenDefinition->GetSceneAssetName(), ScreenDefinition->ID());
        return WaitForUnloadingFinished();
    }
    // A load still under way has a source and passes this check, so it can be ended by
    // UnloadScene.
    if (!_loadScreenCompletionSource) {
        Debug::LogWarningFormat("[{}].DisposeScreen() Scene '{}' (ID:{}{}", TypeName(),
                                ScreenDefinition->GetSceneAssetName(), ScreenDefinition->ID(),
                                ") is not loaded. Probably currently being unloaded or already unloaded");
        return {};
    }
    // Done for a kept screen too, whose scene stays open with an inactive controller. While
    // loading there may be no controller yet.
    if (_screenController) _screenController->SetActive(false);
    // No unload of its own is under way here: that would have answered above.
    return forceUnload || IsGoingToBeUnloaded(screenManager) ? UnloadScene(screenManager) : Task<>();
}

// Afterwards neither IsLoading nor IsLoaded holds, and TryStartLoading accepts a new load. The
// scene stays open and passes to the caller, who has to unload it; the result is empty if none was
// held yet.
template <class D, class S, class O>
std::optional<S> AScreenDetail<D, S, O>::ReleaseScene() {
    _loading.Cancel();
    _loadScreenCompletionSource.reset();
    _screenController = nullptr;
    return std::exchange(_loadedScene, std::nullopt);
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::UnloadScene(const ScreenManager&) {
    // A load that has not opened its scene yet is ended here, rather than left to open a screen that was left.
    std::optional<S> scene = ReleaseScene();
    if (!scene) return {};
    // Set only when there is a scene to close, and before the operation starts, so IsUnloading
    // covers the whole unload.
    _unloadScreenCompletionSource.emplace();
    StartUnloadOperation(std::move(*scene));
    return FinishUnload();
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::FinishUnload() {
    // The wait also ends when the unload fails, so the source is cleared either way and a later
    // DisposeScreen is not told that an unload is running.
    co_await WaitForOperation(*UnloadOperation);
    _unloadScreenCompletionSource->TrySetResult();
    _unloadScreenCompletionSource.reset();
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::StartLoadingAndWait(Weak<ScreenManager> screenManager) {
    // The answer is ignored: if a load is already under way, the wait below simply joins it. If
    // the manager has gone, nothing starts and the wait ends at once.
    if (screenManager) TryStartLoading(*screenManager, false);
    return WaitForLoadingFinished();
}

template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::ReloadScene(ScreenManager& screenManager, SceneReloadMode mode, ScreenParams) {
    const std::string& name = ScreenDefinition->GetSceneAssetName();
    if (IsLoading() || IsUnloading()) {
        Debug::LogErrorFormat("[{}] Couldn't unload scene '{}' (ID:{}{}", TypeName(), name, ScreenDefinition->ID(),
                              IsLoading() ? ") because scene is currently being loaded."
                                          : ") because scene is currently being unloaded.");
        return {};
    }
    if (!_loadedScene) {
        Debug::LogErrorFormat("[{}] DoUnloadScene() called when no scene was loaded. Scene {}", TypeName(), Describe());
        return {};
    }
    // Checked while the scene is still held, so a bad mode leaves the screen as it was. This is
    // not a coroutine, so the exception goes straight to the caller.
    if (mode < SceneReloadMode::UnloadFullyBeforeLoad || mode > SceneReloadMode::LoadThenWaitForUnloadAsync) {
        throw std::out_of_range("mode");
    }
    // From here only `old` refers to the old scene, and the detail is blank, without which
    // TryStartLoading would refuse the fresh copy.
    S old = *ReleaseScene();
    _unloadScreenCompletionSource.reset();
    return Reload(&screenManager, mode, std::move(old));
}

// Runs the unload of `old` and the new load in the order that the mode asks for. A load that fails
// ends its wait like any other, so the modes that load first unload the old scene even then.
template <class D, class S, class O>
Task<> AScreenDetail<D, S, O>::Reload(Weak<ScreenManager> screenManager, SceneReloadMode mode, S old) {
    switch (mode) {
        case SceneReloadMode::UnloadFullyBeforeLoad:
            StartUnloadOperation(std::move(old));
            co_await WaitForOperation(*UnloadOperation);
            co_await StartLoadingAndWait(screenManager);
            break;
        case SceneReloadMode::UnloadAsyncAndLoadWaitForBoth: {
            StartUnloadOperation(std::move(old));
            const O unloading = *UnloadOperation;
            // Started before either is awaited, so the unload and the load overlap.
            const Task<> loading = StartLoadingAndWait(screenManager);
            co_await WaitForOperation(unloading);
            co_await loading;
            break;
        }
        case SceneReloadMode::LoadThenUnloadAsync:
            co_await StartLoadingAndWait(screenManager);
            // Both copies are open up to this point. The unload is started but not waited for,
            // unlike in the next case.
            StartUnloadOperation(std::move(old));
            break;
        case SceneReloadMode::LoadThenWaitForUnloadAsync:
            co_await StartLoadingAndWait(screenManager);
            StartUnloadOperation(std::move(old));
            co_await WaitForOperation(*UnloadOperation);
            break;
    }
}

// The template's members are defined in this file, so other files can link only against the
// instantiations listed here. A detail with other template arguments needs its own line.
template class AScreenDetail<ILegacyScreenDefinition, Weak<Scene>, Task<Weak<Scene>>>;
template class AScreenDetail<IAssetScreenDefinition, SceneInstance, Task<Weak<Scene>>>;

// The key is looked up once, here, and the detail keeps it for good.
LegacyScreenDetail::LegacyScreenDetail(ILegacyScreenDefinition& definition)
    : AScreenDetail(definition, FindSceneKey(definition.ScenePath())) {}

LegacyScreenDetail::LegacyScreenDetail(ILegacyScreenDefinition& definition, ThreadPriority loadThreadPriority)
    : AScreenDetail(definition, FindSceneKey(definition.ScenePath()), loadThreadPriority) {}

std::string LegacyScreenDetail::FindSceneKey(const std::string& pathOrName) {
    const std::vector<std::string> keys = Assets::KeysOf(TypeOf<SceneAsset>());
    // An exact key wins over a name. Otherwise "Level" finds "Scenes/Level" but not
    // "Scenes/BigLevel", because of the slash, and the first of several matches is taken. An
    // unknown text comes back unchanged, and OpenScene then reports it.
    if (std::ranges::count(keys, pathOrName) > 0) return pathOrName;
    const auto named = std::ranges::find_if(keys, [&](const auto& key) { return key.ends_with("/" + pathOrName); });
    return named != keys.end() ? *named : pathOrName;
}

float LegacyScreenDetail::LoadOperationProgress() const {
    // Goes from 0 to 1 in one step, and a failed load counts as done too.
    return LoadOperation && LoadOperation->IsDone() ? 1 : 0;
}

void LegacyScreenDetail::StartLoadOperation(ScreenManager& screenManager, bool hideLoadedScreen) {
    LoadOperation = LoadSceneOperation();
    // Hands over a copy of the operation, so a later load can replace LoadOperation without
    // disturbing this wait.
    AwaitLoadOperation(*LoadOperation, &screenManager, hideLoadedScreen);
}

void LegacyScreenDetail::StartUnloadOperation(Weak<Scene> scene) {
    UnloadOperation = UnloadSceneOperation(std::move(scene));
}

bool LegacyScreenDetail::TryGetLoadedSceneSafely(const Task<Weak<Scene>>& operation, const ScreenManager& screenManager,
                                                 const std::string& sceneID, Weak<Scene>& scene,
                                                 std::exception_ptr& exception) const {
    // While a reload has two copies open, the one that this load opened is the new one.
    Scene* opened = operation.Status() == TaskStatus::Succeeded ? operation.Result().Get() : nullptr;
    Scene* first = nullptr;
    for (const Ref<Scene>& open : Scene::All()) {
        const bool named = open->Name() == sceneID || open->Key() == SceneKey();
        // A scene that some detail holds belongs to that screen, even if its name fits.
        if (!named || HeldByAnyDetail(screenManager, *open)) continue;
        // During a reload that loads first, the old copy may come up first and is noted; the copy
        // just opened then replaces it and ends the search.
        if (open.Get() == opened || !first) first = open.Get();
        if (open.Get() == opened) break;
    }
    if (first) {
        scene = first;
        return true;
    }
    scene = nullptr;
    exception = std::make_exception_ptr(ScreenLoadingException("Cannot find loaded scene {}", Describe()));
    return false;
}

bool LegacyScreenDetail::ValidateScene(const Weak<Scene>& scene, std::exception_ptr& exception) const {
    if (scene) return true;
    exception = std::make_exception_ptr(ScreenLoadingException("[{}] Scene {} is not valid", TypeName(), Describe()));
    return false;
}

Task<> LegacyScreenDetail::WaitForOperation(Task<Weak<Scene>> operation) const {
    // Polls for the end instead of awaiting the operation, so that a failed one does not throw
    // into the waiter.
    co_await Until([operation] { return operation.IsDone(); });
}

// Copies the key out of the reference, so the detail does not follow a later change to it.
AssetScreenDetail::AssetScreenDetail(IAssetScreenDefinition& definition)
    : AScreenDetail(definition, definition.GetSceneAsset().Key()) {}

AssetScreenDetail::AssetScreenDetail(IAssetScreenDefinition& definition, ThreadPriority loadThreadPriority)
    : AScreenDetail(definition, definition.GetSceneAsset().Key(), loadThreadPriority) {}

float AssetScreenDetail::LoadOperationProgress() const {
    return LoadOperation && LoadOperation->IsDone() ? 1 : 0;
}

void AssetScreenDetail::StartLoadOperation(ScreenManager& screenManager, bool hideLoadedScreen) {
    LoadOperation = LoadSceneOperation();
    AwaitLoadOperation(*LoadOperation, &screenManager, hideLoadedScreen);
}

void AssetScreenDetail::StartUnloadOperation(SceneInstance scene) {
    UnloadOperation = UnloadSceneOperation(std::move(scene.Scene));
}

bool AssetScreenDetail::TryGetLoadedSceneSafely(const Task<Weak<Scene>>& operation, const ScreenManager&,
                                                const std::string&, SceneInstance& scene,
                                                std::exception_ptr& exception) const {
    // A failed load is done too; its empty scene then fails the check.
    if (operation.IsDone()) {
        // No search among the open scenes is needed, as the operation itself names the scene it
        // opened. Its result is read only after a success.
        scene.Scene = operation.Status() == TaskStatus::Succeeded ? operation.Result() : nullptr;
        return true;
    }
    scene = {};
    exception = std::make_exception_ptr(ScreenLoadingException("Cannot find loaded scene {}", Describe()));
    return false;
}

// A failed load shows up here, since TryGetLoadedSceneSafely answers true for it with an empty
// scene.
bool AssetScreenDetail::ValidateScene(const SceneInstance& scene, std::exception_ptr& exception) const {
    if (scene.Scene) return true;
    exception = std::make_exception_ptr(ScreenLoadingException("[{}] Scene {} is not valid", TypeName(), Describe()));
    return false;
}

Task<> AssetScreenDetail::WaitForOperation(Task<Weak<Scene>> operation) const {
    co_await Until([operation] { return operation.IsDone(); });
}

}  // namespace Korrin
