#include "Korrin/View/Overlays/ATweenLoadingOverlay.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tween.h"

namespace Korrin {

REFLECT(ATweenLoadingOverlay<>, ABaseServiceManager<>) {
    FIELD(_ShowAnimation);
    FIELD(_HideAnimation);
}

void ATweenLoadingOverlay<>::OnWake() {
    ABaseServiceManager<>::OnWake();
    // Before registering, so that it does not undo what somebody who waits for the service asks for.
    SetState(false, true, true);
    OnLoaded();
}

Task<> ATweenLoadingOverlay<>::WaitForEndOfFade() {
    return _currentFade ? _currentFade->Ended() : Task<>();
}

void ATweenLoadingOverlay<>::SetState(bool newState, bool immediate, bool force) {
    SetStateAsync(newState, immediate, force);
}

Task<> ATweenLoadingOverlay<>::SetStateAsync(bool newState, bool immediate, bool force) {
    TweenAnimationField& animation = newState ? _ShowAnimation : _HideAnimation;
    if (std::exchange(_currentState, newState) == newState && !force) {
        // Asked for the state it is fading to, at once: the fade ends where it was going.
        if (immediate && IsFading()) {
            animation.Kill(true);
            _currentFade = nullptr;
        }
        return {};
    }
    (newState ? _HideAnimation : _ShowAnimation).Kill();
    if (_currentState != newState) return {};  // Whoever waited for that fade has already asked for another.
    _currentFade = &animation.Play();
    if (immediate) animation.Kill(true);
    return WaitForEndOfFade();
}

}  // namespace Korrin
