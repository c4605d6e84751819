#pragma once

#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {

class IScreenTransition;
enum class SceneReloadMode;
class ScreenManager;

/// Runs one change of screen.
class IScreenChangeController : public virtual Object {
public:
    virtual Task<> Run(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList) = 0;
};

/// Runs the steps of one change of screen for the screen manager.
class AScreenChangeController : public IScreenChangeController {
public:
    /// However the run has ended: leaves the manager with one active screen at most. The manager clears the controller
    /// once that screen has taken over.
    void Finish();
    virtual void Clear();

    /// The screen that was active when the run began, until it has been put away.
    IScreenDetail* OldScreen() const { return _oldScreen.Get(); }
    /// The requested screen's, once the run has reached it.
    IScreenDetail* NewScreenDetail() const { return _newScreenDetail.Get(); }
    /// The requested screen; null outside a run.
    IScreenDefinition* GetScreenDefinition() const { return _screenDefinition.Get(); }
    ScreenManager* GetScreenManager() const { return _screenManager.Get(); }

    bool WaitForUnloadBeforeLoad = false;
    int LoadDelay = 2;  ///< Frames for the new screen to settle before it is seen.
    bool LoadedOk = true;

protected:
    AScreenChangeController(ScreenManager& screenManager, bool waitForUnloadBeforeLoad, int loadDelay);

    // The steps, in their usual order.
    void InitializeController(const Ref<IScreenDefinition>& screenDefinition);
    void NotifyActiveScreenOfClosing();
    /// The request names the active screen's id and its very scene, which is then reloaded in place.
    bool IsSameScene() const;
    /// Waiting for the unload first when the old screen must be gone before the new one loads.
    SceneReloadMode ReloadMode() const;
    Task<> ReloadScreen(SceneReloadMode mode, ScreenParams paramList);
    /// `onComplete`, which may be empty, is called once the new screen is loaded.
    Task<> LoadNewScreen(Action<> onComplete, ScreenParams paramList);
    Task<> WaitForLoadDelay();
    bool CheckNewScreenValid();
    void InitializeNewScreen(const ScreenParams& paramList);
    void DispatchScreenChangingSignal();
    /// Takes its focus and its windows, and tells the listeners that it is hidden.
    void HideOldScreen();
    /// Hides it at once. The task ends when its scene has gone, or has been kept.
    Task<> UnloadOldScreenWait();
    /// The same, leaving the old scene to go in the background.
    void UnloadOldScreen();
    void ActivateNewScreen();
    /// Awaits a step, and unwinds if the manager has been disposed of meanwhile.
    Task<> Step(Task<> step);

    Ref<IScreenDetail> _oldScreen;
    Ref<IScreenDetail> _newScreenDetail;

private:
    Weak<ScreenManager> _screenManager;
    Ref<IScreenDefinition> _screenDefinition;
    CancellationToken _token;
};

/// Changes with a cut.
class DefaultScreenChangeController final : public AScreenChangeController {
public:
    DefaultScreenChangeController(ScreenManager& screenManager, bool waitForUnloadBeforeLoad, int loadDelay)
        : AScreenChangeController(screenManager, waitForUnloadBeforeLoad, loadDelay) {}

    Task<> Run(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList) override;
};

/// Changes behind a transition.
class DefaultTransitionScreenChangeController final : public AScreenChangeController {
public:
    DefaultTransitionScreenChangeController(ScreenManager& screenManager, bool waitForUnloadBeforeLoad, int loadDelay,
                                            IScreenTransition& transition);

    Task<> Run(Ref<IScreenDefinition> screenDefinition, ScreenParams paramList) override;
    void Clear() override;

    Ref<IScreenTransition> ScreenTransition;
};

}  // namespace Korrin
