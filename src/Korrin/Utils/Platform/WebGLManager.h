#pragma once

#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Button;
}

namespace Korrin::inline Adverts {
class IAdInfo;
}  // namespace Korrin::inline Adverts

namespace Korrin {

/// What a web portal wants of a game that it hosts.
class IWebGLPlatformModule : public virtual Object {
public:
    Signal<> OnPause;
    Signal<> OnResume;

    virtual Task<> Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void GameplayStart() = 0;
    virtual void GameplayStop() = 0;
    virtual void SyncSaveData() = 0;
};

/// Marks the manager of the web build.
class IWebGLInitializer : public virtual IService {};

/// Adapts the game to a web portal: it is silent while the portal or an advert asks for a pause. On a phone there is no
/// portal, and nothing asks.
class ABaseWebGLManager : public ALoadableServiceManager<ABaseWebGLManager>, public IWebGLInitializer {
    REFLECTED(ABaseWebGLManager);

public:
    const Ref<IWebGLPlatformModule>& CurrentPlatformModule() const { return _currentPlatformModule; }
    void GameplayStart();
    void GameplayStop();

    // Requests to pause and to resume, which the portal's module and the adverts make; the sound comes back when every
    // pause has been matched by a resume.
    void OnGamePausedHandler();
    void OnGameResumedHandler();
    /// A visible advert is a pause request, a hidden one a resume request.
    void OnAdVisibilityChanged(bool visible) { visible ? OnGamePausedHandler() : OnGameResumedHandler(); }
    void OnInterstitialVisibleChangeHandler(bool visible, const Ref<IAdInfo>&) { OnAdVisibilityChanged(visible); }
    void OnRewardedVideoVisibleChangeHandler(const std::string&, bool visible) { OnAdVisibilityChanged(visible); }

protected:
    ABaseWebGLManager() = default;

    virtual void OnGameResumed();
    virtual void OnGamePaused();

    /// Follows the module's pause requests from now on.
    void SetPlatformModule(Ref<IWebGLPlatformModule> module);
    /// Lets go of the advertising service's and the module's signals.
    void OnDestroy() override;

    Task<> LoadRoutine(ProgressCallback) override { co_return; }

private:
    Ref<IWebGLPlatformModule> _currentPlatformModule;
    int _pauseCounter = 0;
};

/// The portal's login button; on a phone it only holds its settings.
class CrazyGamesLoginButton final : public Component {
    REFLECTED(CrazyGamesLoginButton);

    Weak<Button> _Button;
    bool _RestartGameOnLogin = true;
};

/// The place of the web build's clipboard bridge.
struct WebGLCopyPaste {};

}  // namespace Korrin
