#pragma once

#include "Korrin/Loader/IGameLoader.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin {

class ALoadItemDefinition;
class LoadSetupDefinition;

/// Brings the application up: on its first frame it moves the root into the scene "Managers", runs the load setup
/// there, has the finalizer show the first screen, and marks the root as loaded.
class BaseLoaderController : public Component, public IGameLoader {
    REFLECTED(BaseLoaderController);

public:
    static constexpr const char* LOADING_CRASH_KEY = "Loading";
    static constexpr const char* LOADING_PROGRESS_CRASH_KEY = "LoadingProgress";
    static constexpr const char* MANAGERS_SCENE_NAME = "Managers";

    const Ref<LoadSetupDefinition>& Setup() const { return _Setup; }
    /// From 0 to 0.99, and 1 once the root is loaded.
    float GetLoadingProgress() const;
    float CalculateTotalLoadWeight() const;
    /// Milliseconds from the first frame until OnLoadEnding finished.
    std::optional<float> LoadTime() const { return _loadTime; }

    Signal<>& LoadCompletedSignal() override { return _loadCompletedSignal; }
    Signal<>& LoadFinalizedSignal() override { return _loadFinalizedSignal; }
    /// Start-up has stopped for good, and the loading screen should tell the player.
    Signal<>& LoadFailedSignal() { return _loadFailedSignal; }
    bool HasFailed() const { return _failed; }
    /// Gives start-up up without calling that a failure, as a reboot does.
    void Abort();
    /// Unloads the scene "Managers", and with it every service that start-up moved or made there; done at once when
    /// there is no such scene.
    static Task<> OnRebootGame();

protected:
    virtual void ReportCrashKeyProgress();
    virtual Task<> OnLoadStarting();
    virtual Task<> OnLoadEnding() { return {}; }
    virtual void OnLoadCompleted();
    /// With nobody watching, ends the application with a failure.
    virtual void OnLoadFailed();
    virtual Ref<ILoadFinalizer> ResolveLoadFinalizer();

    void OnFirstFrame() override;

private:
    Task<> LoadingRoutine();
    Task<> LoadEverything(CancellationToken token);
    /// Tracks the progress of the given items only.
    Task<> RunSetup(std::vector<Ref<ALoadItemDefinition>> items, CancellationToken token);
    Task<> CrashKeyRoutine(CancellationToken token);
    void OnItemStarted(ALoadItemDefinition& item);
    void OnItemCompleted(ALoadItemDefinition& item);

    Ref<LoadSetupDefinition> _Setup;

    float _totalLoadWeight = 0;
    float _currentLoadCompletedWeight = 0;
    std::vector<Ref<ALoadItemDefinition>> _currentLoadingItems;
    std::optional<float> _loadTime;
    bool _failed = false;
    CancellationSource _loading;
    Signal<> _loadCompletedSignal;
    Signal<> _loadFinalizedSignal;
    Signal<> _loadFailedSignal;
};

}  // namespace Korrin
