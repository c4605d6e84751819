/*
 * Mutes and unmutes the audio on pause and resume requests, and passes the start and stop of play
 * on to the current platform module, if there is one. SetPlatformModule ties the module's signals
 * to the same two handlers that advert visibility goes through. Both handlers work on one counter,
 * so requests from different sources may overlap.
 */
#include "Korrin/Utils/Platform/WebGLManager.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(ABaseWebGLManager, ALoadableServiceManager<>) {}

REFLECT(CrazyGamesLoginButton, Component) {
    FIELD(_Button);
    FIELD(_RestartGameOnLogin);
}

void ABaseWebGLManager::GameplayStart() {
    if (_currentPlatformModule) _currentPlatformModule->GameplayStart();
}

void ABaseWebGLManager::GameplayStop() {
    if (_currentPlatformModule) _currentPlatformModule->GameplayStop();
}

void ABaseWebGLManager::OnGameResumed() {
    AudioListener::SetPaused(false);
}

void ABaseWebGLManager::OnGamePaused() {
    AudioListener::SetPaused(true);
}

void ABaseWebGLManager::SetPlatformModule(Ref<IWebGLPlatformModule> module) {
    // The argument is copied into the member, so it can still be subscribed to below. The old
    // module must be let go, or its signals would go on moving the counter.
    if (const auto previous = std::exchange(_currentPlatformModule, module)) {
        previous->OnPause.RemoveListener(this, &ABaseWebGLManager::OnGamePausedHandler);
        previous->OnResume.RemoveListener(this, &ABaseWebGLManager::OnGameResumedHandler);
    }
    if (!module) return;
    module->OnPause.AddListener(this, &ABaseWebGLManager::OnGamePausedHandler);
    module->OnResume.AddListener(this, &ABaseWebGLManager::OnGameResumedHandler);
}

void ABaseWebGLManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnInterstitialVisibleChangeSignal.RemoveListener(this,
                                                              &ABaseWebGLManager::OnInterstitialVisibleChangeHandler);
        ads->OnRewardedVideoVisibleChangeSignal.RemoveListener(this,
                                                               &ABaseWebGLManager::OnRewardedVideoVisibleChangeHandler);
    }
    if (_currentPlatformModule) {
        _currentPlatformModule->OnPause.RemoveListener(this, &ABaseWebGLManager::OnGamePausedHandler);
        _currentPlatformModule->OnResume.RemoveListener(this, &ABaseWebGLManager::OnGameResumedHandler);
    }
}

void ABaseWebGLManager::OnGamePausedHandler() {
    // Only the first of several overlapping pauses acts: for an advert shown during a portal's
    // pause the counter goes 1, 2, then 1, 0, and the sound returns at 0.
    if (++_pauseCounter <= 1) OnGamePaused();
}

void ABaseWebGLManager::OnGameResumedHandler() {
    if (--_pauseCounter <= 0) OnGameResumed();
}

}  // namespace Korrin
