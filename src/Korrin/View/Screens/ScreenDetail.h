#pragma once

#include <exception>
#include <optional>

#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/CompletionSource.h"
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
class IScreenDetail : public virtual Object {
public:
    /// Null until the set-up has found or made it, and again from the start of an unload or a reload.
    virtual BaseScreenController* ScreenController() const = 0;
    /// The scene is open, its additional scenes are merged and its controller has initialised.
    virtual bool IsLoaded() const = 0;
    virtual bool IsLoading() const = 0;
    virtual bool IsUnloading() const = 0;
    /// Opening the scene fills the first half, and setting it up the second.
    virtual float LoadProgress() const = 0;
    /// Null while no scene is held.
    virtual Scene* LoadedScene() const = 0;
    virtual ScreenPreloadType PreloadSetting() const = 0;
    virtual IScreenDefinition& GetScreenDefinition() const = 0;
    /// Whether it asks for a loading priority of its own; otherwise the screen manager's default applies.
    virtual bool ChangeLoadPriority() const = 0;
    virtual ThreadPriority LoadThreadPriority() const = 0;

    /// False when it is loading or loaded. A failure is logged, and leaves nothing open.
    virtual bool TryStartLoading(ScreenManager& screenManager, bool hideLoadedScreen) = 0;
    /// Also ends when the load fails.
    virtual Task<> WaitForLoadingFinished() = 0;
    virtual bool TrySetAsActiveScreen() = 0;
    /// Leaves the screen. Unloading also ends a load that is under way.
    virtual Task<> DisposeScreen(const ScreenManager& screenManager, bool forceUnload) = 0;
    virtual bool IsGoingToBeUnloaded(const ScreenManager& screenManager) const = 0;
    /// A fresh copy in place of the open one. The parameters are not its to read.
    virtual Task<> ReloadScene(ScreenManager& screenManager, SceneReloadMode mode, ScreenParams paramList = {}) = 0;

    /// The content key of its scene.
    virtual const std::string& SceneKey() const = 0;
    /// Opens a copy of its scene, which it does not hold. Throws a ScreenLoadingException when there is none.
    virtual Scene& OpenScene(LoadSceneMode mode) const = 0;
};

/// What a load from a scene asset yields: the engine's scene inside.
struct SceneInstance {
    Weak<Engine::Scene> Scene;
};

/// Everything a screen detail does; the details differ in how their scenes are loaded, found, checked and unloaded.
/// `TSceneRepresentation` stands for a loaded scene, and `TOperation` for a load or an unload under way.
template <class TScreenDefinition, class TSceneRepresentation, class TOperation>
class AScreenDetail : public IScreenDetail {
public:
    BaseScreenController* ScreenController() const override { return _screenController.Get(); }
    bool IsLoaded() const override { return Is(_loadScreenCompletionSource, TaskStatus::Succeeded); }
    bool IsLoading() const override { return Is(_loadScreenCompletionSource, TaskStatus::Pending); }
    bool IsUnloading() const override { return Is(_unloadScreenCompletionSource, TaskStatus::Pending); }
    float LoadProgress() const override;
    ScreenPreloadType PreloadSetting() const override;
    IScreenDefinition& GetScreenDefinition() const override;
    bool ChangeLoadPriority() const override { return _ChangeLoadPriority; }
    ThreadPriority LoadThreadPriority() const override { return _LoadThreadPriority; }

    bool TryStartLoading(ScreenManager& screenManager, bool hideLoadedScreen) override;
    Task<> WaitForLoadingFinished() override;
    bool TrySetAsActiveScreen() override;
    Task<> DisposeScreen(const ScreenManager& screenManager, bool forceUnload) override;
    bool IsGoingToBeUnloaded(const ScreenManager& screenManager) const override;
    Task<> ReloadScene(ScreenManager& screenManager, SceneReloadMode mode, ScreenParams paramList = {}) override;

    const std::string& SceneKey() const override { return _sceneKey; }
    Scene& OpenScene(LoadSceneMode mode) const override;

protected:
    AScreenDetail(TScreenDefinition& screenDefinition, std::string sceneKey);
    /// One that asks for its own loading priority.
    AScreenDetail(TScreenDefinition& screenDefinition, std::string sceneKey, ThreadPriority loadThreadPriority);

    virtual float LoadOperationProgress() const = 0;
    /// Starts loading into LoadOperation, and has OnLoadOperationCompleted called when it ends.
    virtual void StartLoadOperation(ScreenManager& screenManager, bool hideLoadedScreen) = 0;
    virtual void StartUnloadOperation(TSceneRepresentation scene) = 0;
    virtual bool TryGetLoadedSceneSafely(const TOperation& operation, const ScreenManager& screenManager,
                                         const std::string& sceneID, TSceneRepresentation& scene,
                                         std::exception_ptr& exception) const = 0;
    virtual bool ValidateScene(const TSceneRepresentation& scene, std::exception_ptr& exception) const = 0;
    virtual Task<> WaitForOperation(TOperation operation) const = 0;

    /// Finds and checks the scene, then sets it up. A scene that is not there fails the load, and throws.
    void OnLoadOperationCompleted(const TOperation& operation, const ScreenManager& screenManager,
                                  bool hideLoadedScreen);
    Task<> UnloadScene(const ScreenManager& screenManager);
    /// The engine's load of its scene; ends when the detail lets go of the scene first.
    TOperation LoadSceneOperation();
    /// Hands the ended load to OnLoadOperationCompleted.
    Task<> AwaitLoadOperation(TOperation operation, Weak<ScreenManager> screenManager, bool hideLoadedScreen);
    /// "'Scene' (ID:Screen)"
    std::string Describe() const;
    /// Ends the load that is under way, and stops holding the scene and its controller.
    std::optional<TSceneRepresentation> ReleaseScene();

    bool _ChangeLoadPriority = false;
    ThreadPriority _LoadThreadPriority = ThreadPriority::Normal;
    Ref<TScreenDefinition> ScreenDefinition;
    Weak<BaseScreenController> _screenController;
    float _sceneSetupProgress = 0;  ///< Never reset: a screen loaded once shows at least half done as it loads again.
    std::optional<CompletionSource<>> _loadScreenCompletionSource;
    std::optional<CompletionSource<>> _unloadScreenCompletionSource;
    std::optional<TOperation> LoadOperation;  ///< The last one started.
    std::optional<TOperation> UnloadOperation;
    std::optional<TSceneRepresentation> _loadedScene;

private:
    static bool Is(const std::optional<CompletionSource<>>& handle, TaskStatus status) {
        return handle && handle->Status() == status;
    }
    Task<> SetUp(bool hideLoadedScreen, CancellationToken token);
    BaseScreenController& FindOrAddController() const;
    Task<> WaitForUnloadingFinished();
    Task<> StartLoadingAndWait(Weak<ScreenManager> screenManager);
    Task<> FinishUnload();
    Task<> Reload(Weak<ScreenManager> screenManager, SceneReloadMode mode, TSceneRepresentation old);

    std::string _sceneKey;
    CancellationSource _loading;
};

/// The detail of an ILegacyScreenDefinition: it loads its scene by path or name, and finds it among the open scenes.
class LegacyScreenDetail final : public AScreenDetail<ILegacyScreenDefinition, Weak<Scene>, Task<Weak<Scene>>> {
public:
    explicit LegacyScreenDetail(ILegacyScreenDefinition& definition);
    LegacyScreenDetail(ILegacyScreenDefinition& definition, ThreadPriority loadThreadPriority);

    Scene* LoadedScene() const override { return _loadedScene ? _loadedScene->Get() : nullptr; }

    /// The key of the scene with that key or name; the text itself when there is no such scene.
    static std::string FindSceneKey(const std::string& pathOrName);

protected:
    float LoadOperationProgress() const override;
    void StartLoadOperation(ScreenManager& screenManager, bool hideLoadedScreen) override;
    void StartUnloadOperation(Weak<Scene> scene) override;
    bool TryGetLoadedSceneSafely(const Task<Weak<Scene>>& operation, const ScreenManager& screenManager,
                                 const std::string& sceneID, Weak<Scene>& scene,
                                 std::exception_ptr& exception) const override;
    bool ValidateScene(const Weak<Scene>& scene, std::exception_ptr& exception) const override;
    Task<> WaitForOperation(Task<Weak<Scene>> operation) const override;
};

/// The detail of an IAssetScreenDefinition: it loads its scene from the asset, and takes the scene that the load gives.
class AssetScreenDetail final : public AScreenDetail<IAssetScreenDefinition, SceneInstance, Task<Weak<Scene>>> {
public:
    explicit AssetScreenDetail(IAssetScreenDefinition& definition);
    AssetScreenDetail(IAssetScreenDefinition& definition, ThreadPriority loadThreadPriority);

    Scene* LoadedScene() const override { return _loadedScene ? _loadedScene->Scene.Get() : nullptr; }

protected:
    float LoadOperationProgress() const override;
    void StartLoadOperation(ScreenManager& screenManager, bool hideLoadedScreen) override;
    void StartUnloadOperation(SceneInstance scene) override;
    bool TryGetLoadedSceneSafely(const Task<Weak<Scene>>& operation, const ScreenManager& screenManager,
                                 const std::string& sceneID, SceneInstance& scene,
                                 std::exception_ptr& exception) const override;
    bool ValidateScene(const SceneInstance& scene, std::exception_ptr& exception) const override;
    Task<> WaitForOperation(Task<Weak<Scene>> operation) const override;
};

}  // namespace Korrin
