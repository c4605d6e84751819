#include "Korrin/View/Screens/ScreenDetail.h"

#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Screens/BaseScreenController.h"
#include "Korrin/View/Screens/SceneRoots.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"

namespace Korrin {
namespace {

Task<> Unload(const Weak<Scene>& scene) {
    return scene ? scene->UnloadAsync() : Task<>();
}

}  // namespace

AScreenDetail::AScreenDetail(IScreenDefinition& definition, std::string sceneKey)
    : _definition(&definition), _sceneKey(std::move(sceneKey)) {}

AssetScreenDetail::AssetScreenDetail(IAssetScreenDefinition& definition)
    : AScreenDetail(definition, definition.GetSceneAsset().Key()) {}

LegacyScreenDetail::LegacyScreenDetail(ILegacyScreenDefinition& definition)
    : AScreenDetail(definition, FindSceneKey(definition.ScenePath())) {}

std::string LegacyScreenDetail::FindSceneKey(const std::string& pathOrName) {
    const std::vector<std::string> keys = Assets::KeysOf(TypeOf<SceneAsset>());
    if (std::ranges::count(keys, pathOrName) > 0) return pathOrName;
    const auto named = std::ranges::find_if(keys, [&](const auto& key) { return key.ends_with("/" + pathOrName); });
    return named != keys.end() ? *named : pathOrName;
}

std::string AScreenDetail::Describe() const {
    return fmt::format("'{}' (ID:{})", _definition->GetSceneAssetName(), _definition->ID());
}

float AScreenDetail::LoadProgress() const {
    // Opening the scene is the first half, and setting it up the second.
    if (IsLoaded()) return 1;
    if (_screenController) return 0.7f;
    return _loadedScene ? 0.5f : 0;
}

Scene& AScreenDetail::OpenScene(LoadSceneMode mode) const {
    if (!Assets::TryLoad<SceneAsset>(_sceneKey))
        throw ScreenLoadingException("Cannot find loaded scene {}", Describe());
    return Scene::Load(_sceneKey, mode);
}

bool AScreenDetail::TryStartLoading(bool hideLoadedScreen) {
    if (_state != State::NotLoaded) return false;
    _state = State::Loading;
    Load(hideLoadedScreen, _loading.Restart());
    return true;
}

Task<> AScreenDetail::WaitForLoadingFinished() {
    co_await While([this] { return IsLoading(); });
}

Task<> AScreenDetail::WaitForUnloadingFinished() {
    co_await While([this] { return _unloading; });
}

Task<> AScreenDetail::Load(bool hideLoadedScreen, CancellationToken token) {
    try {
        co_await NextFrame(token);
        _loadedScene = &OpenScene(LoadSceneMode::Additive);
        co_await SetUp(hideLoadedScreen, token);
        _state = State::Loaded;
        co_return;
    } catch (...) {
        if (token.IsCanceled()) co_return;
        Debug::LogException(std::current_exception());
    }
    if (const Weak<Scene> scene = ReleaseScene()) scene->Unload();
}

Task<> AScreenDetail::SetUp(bool hideLoadedScreen, CancellationToken token) {
    for (const Weak<IAdditionalSceneLoader>& loader : ComponentsOnRoots<IAdditionalSceneLoader>(*_loadedScene)) {
        co_await WithCancellation(loader->LoadAdditionalScenes(_loadedScene, {}), token);
        token.ThrowIfCanceled();
    }
    _screenController = &FindOrAddController();
    if (hideLoadedScreen || _screenController->HideScreenOnLoad()) _screenController->HideScreenAfterLoad();

    for (const auto& root : ComponentsOnRoots<IChildScreenRootViewBehaviour>(*_loadedScene)) {
        const auto* child = Cast<IChildViewBehaviour>(root.Get());
        if (child && child->LinkType() == ViewBehaviourLinkType::External) root->FindAndLinkToScreenController();
    }
    co_await WithCancellation(_screenController->InitializeScreen(), token);
    token.ThrowIfCanceled();
}

BaseScreenController& AScreenDetail::FindOrAddController() const {
    const auto controllers = ComponentsOnRoots<BaseScreenController>(*_loadedScene);
    if (!controllers.empty()) return *controllers.front();
    Debug::LogWarningFormat("[{}] ScreenController not found in scene {}! DefaultScreenController was added.",
                            TypeName(), Describe());
    SceneObject& object = SceneObject::Create("ScreenController");
    object.MoveToScene(*_loadedScene);
    return object.AddComponent<BaseScreenController>();
}

bool AScreenDetail::TrySetAsActiveScreen() {
    if (_loadedScene) _loadedScene->MakeActive();
    return static_cast<bool>(_loadedScene);
}

bool AScreenDetail::IsGoingToBeUnloaded(const ScreenManager& screenManager) const {
    return PreloadSetting() == ScreenPreloadType::UnloadOnExit ||
           screenManager.PreloadTime() == ScreensPreloadTime::Disabled || !ScreenManager::PreloadUserTurnedOn();
}

Task<> AScreenDetail::DisposeScreen(const ScreenManager& screenManager, bool forceUnload) {
    if (_state == State::NotLoaded) {
        Debug::LogWarningFormat("[{}].DisposeScreen() Scene '{}' (ID:{}{}", TypeName(),
                                _definition->GetSceneAssetName(), _definition->ID(),
                                _unloading ? ") is already being unloaded"
                                           : ") is not loaded. Probably currently being unloaded or already unloaded");
        return WaitForUnloadingFinished();
    }
    if (_screenController) _screenController->SetActive(false);
    return forceUnload || IsGoingToBeUnloaded(screenManager) ? UnloadScene() : Task<>();
}

Weak<Scene> AScreenDetail::ReleaseScene() {
    _loading.Cancel();
    _state = State::NotLoaded;
    _screenController = nullptr;
    return std::exchange(_loadedScene, nullptr);
}

Task<> AScreenDetail::UnloadScene() {
    _unloading = true;
    co_await Unload(ReleaseScene());
    _unloading = false;
}

Task<> AScreenDetail::ReloadScene(SceneReloadMode mode) {
    if (IsLoading() || IsUnloading()) {
        co_return Debug::LogErrorFormat("[{}] Couldn't unload scene '{}' (ID:{}{}", TypeName(),
                                        _definition->GetSceneAssetName(), _definition->ID(),
                                        IsLoading() ? ") because scene is currently being loaded."
                                                    : ") because scene is currently being unloaded.");
    }
    if (!_loadedScene) {
        co_return Debug::LogErrorFormat("[{}] DoUnloadScene() called when no scene was loaded. Scene {}", TypeName(),
                                        Describe());
    }
    if (mode < SceneReloadMode::UnloadFullyBeforeLoad || mode > SceneReloadMode::LoadThenWaitForUnloadAsync) {
        throw std::out_of_range("mode");
    }
    const Weak<Scene> old = ReleaseScene();
    const CancellationToken token = _loading.Restart();
    Task<> unloading;
    if (mode <= SceneReloadMode::UnloadAsyncAndLoadWaitForBoth) unloading = Unload(old);
    // It counts as loading from the start, so that disposing of it meanwhile ends the reload too.
    _state = State::Loading;
    if (mode == SceneReloadMode::UnloadFullyBeforeLoad) co_await unloading;
    co_await Load(false, token);
    if (mode >= SceneReloadMode::LoadThenUnloadAsync) unloading = Unload(old);
    if (mode != SceneReloadMode::LoadThenUnloadAsync) co_await unloading;
}

}  // namespace Korrin
