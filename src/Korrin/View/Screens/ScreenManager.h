#pragma once

#include "Engine/Scene/Scene.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {

class AScreenChangeController;
class DefaultScreenChangeController;
class WindowManager;

/// When the screens that ask for it are loaded ahead. With Disabled no screen stays loaded either.
enum class ScreensPreloadTime { Disabled = 0, OnFirstScreenChange = 3, Manual = 4, InLoadingRoutine = 5 };

/// The two screens of a change.
class ScreenChangingData {
public:
    ScreenChangingData(Ref<IScreenDefinition> newScreen, Ref<IScreenDefinition> oldScreen)
        : _oldScreen(std::move(oldScreen)), _newScreen(std::move(newScreen)) {}

    IScreenDefinition* NewScreen() const { return _newScreen.Get(); }
    /// Null on the first change, on a reload, and when the old screen was unloaded first.
    IScreenDefinition* OldScreen() const { return _oldScreen.Get(); }
    const std::string& NewScreenID() const { return _newScreen->ID(); }
    /// Only with an old screen, as is OldBaseSceneID.
    const std::string& OldScreenID() const { return _oldScreen->ID(); }
    std::string NewBaseSceneID() const { return _newScreen->GetSceneAssetName(); }
    std::string OldBaseSceneID() const { return _oldScreen->GetSceneAssetName(); }

private:
    Ref<IScreenDefinition> _oldScreen;
    Ref<IScreenDefinition> _newScreen;
};

/// The older way to list a screen's scene and preload, kept so that content that authors it still reads. Only
/// `ScreenManager::TryGetScreenDefinition` looks at it, for a screen that the game made itself (`RuntimeScreen`).
class ScreenPreloadSettings {
public:
    REFLECTED_STRUCT(ScreenPreloadSettings);

    ScreenPreloadSettings() = default;
    ScreenPreloadSettings(std::string baseSceneID, std::string screenID, ScreenPreloadType preloadType)
        : _BaseSceneID(std::move(baseSceneID)), _ScreenID(std::move(screenID)), _PreloadType(preloadType) {}

    const std::string& BaseSceneID() const { return _BaseSceneID; }
    const std::string& ScreenID() const { return _ScreenID; }
    ScreenPreloadType PreloadType() const { return _PreloadType; }

    /// Not authored, and nothing here fills it.
    Ref<IScreenDefinition> RuntimeScreen;

private:
    std::string _BaseSceneID;
    std::string _ScreenID;
    ScreenPreloadType _PreloadType = ScreenPreloadType::UnloadOnExit;
};

/// Owns the screens, of which one is active, and hands the back key to it or to the window in focus.
/// Reach it as `AGame::Service<ScreenManager>()`.
class ScreenManager final : public ALoadableServiceManager<ScreenManager> {
    REFLECTED(ScreenManager);

public:
    static constexpr std::string_view PREFIX = "Korrin_Screen_";
    static constexpr std::string_view PRELOAD_TURNED_ON_NAME = "PreloadTurnedOn";
    static constexpr std::string_view PRELOAD_TURNED_ON_KEY = "Korrin_Screen_PreloadTurnedOn";
    static_assert(PRELOAD_TURNED_ON_KEY.starts_with(PREFIX) &&
                  PRELOAD_TURNED_ON_KEY.substr(PREFIX.size()) == PRELOAD_TURNED_ON_NAME);

    /// Starts a change; changing to the active screen reloads it. One that is asked for during another is refused.
    bool ChangeScreen(const Ref<IScreenDefinition>& screenDefinition, ScreenParams paramList = {});
    /// The same, to its end. False when it was refused or failed; after a failure the old screen is back if it can be.
    Task<bool> ChangeScreenAsync(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList = {});

    bool IsChanging() const { return static_cast<bool>(_nextScreenDefinition); }
    bool IsOccluded() const { return _isOccluded; }
    /// Empty while no screen is active.
    std::string CurrentScreenID() const;
    // Each of these may be null.
    IScreenDetail* ActiveScreen() const { return _activeScreen.Get(); }
    BaseScreenController* ActiveSceneController() const;
    IScreenDefinition* NextScreenDefinition() const { return _nextScreenDefinition.Get(); }
    WindowManager* GetWindowManager() const { return _windowManager.Get(); }
    /// By its id; else the runtime screen of the older preload list's entry of that id; else by the name of its scene.
    Ref<IScreenDefinition> TryGetScreenDefinition(std::string_view screenID) const;

    const std::vector<Ref<IScreenDetail>>& LoadedScreens() const { return _screenDetails; }
    /// There is one for each pair of id and scene.
    IScreenDetail& GetOrCreateScreenDetail(IScreenDefinition& screenDefinition);

    /// The player's, or a low-memory warning's, say in whether screens stay loaded.
    static bool PreloadUserTurnedOn();
    static void SetPreloadUserTurnedOn(bool on);
    ScreensPreloadTime PreloadTime() const { return _PreloadTime; }
    /// What a new screen loads at, unless its detail asks for a priority of its own.
    ThreadPriority DefaultLoadThreadPriority() const { return _DefaultLoadThreadPriority; }
    bool Preloaded() const { return _preloaded; }
    /// It registers as its load routine begins, before it waits for the windows.
    bool OnLoadedCalledManually() const override { return true; }
    void SetPreloaded(bool preloaded);
    /// Only with the preload time Manual.
    Task<bool> PreloadScreens();
    Task<bool> PreloadScreen(Ref<IScreenDefinition> screenDefinition);

    Task<> UnloadAllScreens();
    Task<> UnloadManager() { return UnloadAllScreens(); }
    /// Gives up a change that is under way, and lets go of the window manager and of the listeners.
    void Dispose();
    Task<> DestroyManager();
    /// Runs before the game's root goes: every screen is told it will be destroyed, and unloaded.
    static Task<> OnReboot();

    // For the change controllers, which raise these three in the middle of a change.
    void DispatchScreenStartChangingSignal(const ScreenChangingData& data) {
        OnScreenStartChangingSignal.Dispatch(data);
    }
    void DispatchNewScreenShownSignal(IScreenDetail& detail) { OnNewScreenShownSignal.Dispatch(detail); }
    void DispatchOldScreenHiddenSignal(IScreenDetail& detail) { OnOldScreenHiddenSignal.Dispatch(detail); }

    // In the order in which a change raises them.
    Signal<> OnScreenWillChangeSignal;
    Signal<IScreenDetail&> OnNewScreenShownSignal;
    Signal<ScreenChangingData> OnScreenStartChangingSignal;
    Signal<IScreenDetail&> OnOldScreenHiddenSignal;
    Signal<IScreenDefinition&> OnScreenChangedSignal;
    Signal<> OnPreloadCompleteSignal;

private:
    friend class AScreenChangeController;

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnFrameUpdate() override;

    bool Accepts(const Ref<IScreenDefinition>& screenDefinition) const;
    Task<bool> RunChange(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList);
    Ref<AScreenChangeController> ChooseController();
    /// The one default controller, made on first use and set up anew for each change.
    Ref<AScreenChangeController> DefaultController(bool waitForUnloadBeforeLoad, int loadDelay);
    /// Lets the screen that is active now, new or old, take over from the change.
    void EndChange();
    Task<bool> Preload();
    void OnWindowEvent(WindowEventType eventType, WindowDetail* windowDetail);
    void OnOcclusionChange(bool occluded);

    bool _UseTransitionManager = true;
    ThreadPriority _DefaultLoadThreadPriority = ThreadPriority::High;
    ScreensPreloadTime _PreloadTime = ScreensPreloadTime::OnFirstScreenChange;
    int _DefaultWaitFramesAfterLoad = 2;
    std::vector<ScreenPreloadSettings> _ScreenPreloadSetting;  ///< Older content's; use the screen definitions instead.

    std::vector<Ref<IScreenDetail>> _screenDetails;
    Weak<IScreenDetail> _activeScreen;
    Ref<IScreenDefinition> _nextScreenDefinition;
    Weak<AScreenChangeController> _screenChangeController;
    Ref<DefaultScreenChangeController> _defaultScreenChangeController;
    Weak<WindowManager> _windowManager;
    CancellationSource _running;
    bool _isOccluded = false;
    bool _preloaded = false;
};

}  // namespace Korrin
