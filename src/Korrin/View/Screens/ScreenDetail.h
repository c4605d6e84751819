#pragma once

#include "Engine/Scene/Scene.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {

class IAssetScreenDefinition;
class ILegacyScreenDefinition;
class ScreenManager;

/// The order in which a reload drops the old scene and opens the new one.
enum class SceneReloadMode {
    UnloadFullyBeforeLoad,
    UnloadAsyncAndLoadWaitForBoth,
    LoadThenUnloadAsync,
    LoadThenWaitForUnloadAsync,
};

/// The screen manager's record of one screen's scene: it loads it, sets it up, and keeps or unloads it.
class AScreenDetail : public Object {
public:
    IScreenDefinition& GetScreenDefinition() const { return *_definition; }
    ScreenPreloadType PreloadSetting() const { return _definition->PreloadType(); }
    /// The content key of its scene.
    const std::string& SceneKey() const { return _sceneKey; }
    // Both are null while no scene is held.
    BaseScreenController* ScreenController() const { return _screenController.Get(); }
    Scene* LoadedScene() const { return _loadedScene.Get(); }

    /// The scene is open, its additional scenes are merged and its controller has initialised.
    bool IsLoaded() const { return _state == State::Loaded; }
    bool IsLoading() const { return _state == State::Loading; }
    bool IsUnloading() const { return _unloading; }
    float LoadProgress() const;

    /// False when it is loading or loaded. A failure is logged, and leaves nothing open.
    bool TryStartLoading(bool hideLoadedScreen);
    /// Also ends when the load fails.
    Task<> WaitForLoadingFinished();
    bool TrySetAsActiveScreen();
    bool IsGoingToBeUnloaded(const ScreenManager& screenManager) const;
    /// Leaves the screen. Unloading also ends a load that is under way.
    Task<> DisposeScreen(const ScreenManager& screenManager, bool forceUnload);
    Task<> ReloadScene(SceneReloadMode mode);
    /// Opens a copy of its scene, which it does not hold. Throws a ScreenLoadingException when there is none.
    Scene& OpenScene(LoadSceneMode mode) const;

protected:
    AScreenDetail(IScreenDefinition& definition, std::string sceneKey);

private:
    enum class State { NotLoaded, Loading, Loaded };

    Task<> Load(bool hideLoadedScreen, CancellationToken token);
    Task<> SetUp(bool hideLoadedScreen, CancellationToken token);
    BaseScreenController& FindOrAddController() const;
    Task<> UnloadScene();
    Task<> WaitForUnloadingFinished();
    /// Forgets the scene, and gives it to the caller to unload.
    Weak<Scene> ReleaseScene();
    /// "'Scene' (ID:Screen)"
    std::string Describe() const;

    Ref<IScreenDefinition> _definition;
    std::string _sceneKey;
    Weak<Scene> _loadedScene;
    Weak<BaseScreenController> _screenController;
    CancellationSource _loading;
    State _state = State::NotLoaded;
    bool _unloading = false;
};

/// The detail of an IAssetScreenDefinition.
class AssetScreenDetail final : public AScreenDetail {
public:
    explicit AssetScreenDetail(IAssetScreenDefinition& definition);
};

/// The detail of an ILegacyScreenDefinition.
class LegacyScreenDetail final : public AScreenDetail {
public:
    explicit LegacyScreenDetail(ILegacyScreenDefinition& definition);

    /// The key of the scene with that key or name; the text itself when there is no such scene.
    static std::string FindSceneKey(const std::string& pathOrName);
};

}  // namespace Korrin
