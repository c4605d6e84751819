/*
 * Counts the requests for two overlays and keeps each up until its requests are taken back. The
 * visible one goes through ChangeState, which fades it if it has a canvas group; the invisible one
 * is simply switched on and off. Every show needs its own hide.
 */
#include "Korrin/View/Overlays/LoadingOverlayController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Extensions/TweenExtensionMethods.h"

namespace Korrin {

REFLECT(LoadingOverlayController, AViewBehaviour) {
    FIELD(_LoadingOverlay);
    FIELD(_LoadingOverlayInvisible);
    FIELD(_VisibleLoadingOverlayCanvasGroup);
    FIELD(_FadeInOutDuration);
}

void LoadingOverlayController::OnWake() {
    AViewBehaviour::OnWake();
    if (_LoadingOverlay) _LoadingOverlay->SetActive(false);
    if (_LoadingOverlayInvisible) _LoadingOverlayInvisible->SetActive(false);
}

void LoadingOverlayController::ShowLoadingOverlay() {
    // Only the step from 0 to 1 starts a fade. After two shows, the first hide takes the count
    // from 2 to 1 and changes nothing; the second takes it from 1 to 0 and fades out.
    if (_loadingOverlayCounter++ == 0) ChangeState(true);
}

void LoadingOverlayController::HideLoadingOverlay() {
    if (_loadingOverlayCounter < 1) Debug::LogWarning("Loading overlay count is negative!", this);
    if (_loadingOverlayCounter-- == 1) ChangeState(false);
}

void LoadingOverlayController::ShowInvisibleLoadingOverlay() {
    ++_invisibleLoadingOverlayCounter;
    if (_LoadingOverlayInvisible) _LoadingOverlayInvisible->SetActive(true);
}

void LoadingOverlayController::HideInvisibleLoadingOverlay() {
    if (_invisibleLoadingOverlayCounter < 1) Debug::LogWarning("Invisible loading overlay count is negative!", this);
    if (_invisibleLoadingOverlayCounter-- == 1 && _LoadingOverlayInvisible) _LoadingOverlayInvisible->SetActive(false);
}

void LoadingOverlayController::ChangeState(bool shown) {
    if (!_LoadingOverlay) return Debug::LogError("[LoadingOverlayController] Loading overlay is null", this);
    // Without a canvas group there is nothing to fade, so the object is switched at once.
    if (!_VisibleLoadingOverlayCanvasGroup) return _LoadingOverlay->SetActive(shown);

    CanvasGroup& group = *_VisibleLoadingOverlayCanvasGroup;
    // The running fade is stopped first, so that two tweens don't drive the same group.
    if (_fade) _fade->Kill();
    // A fade in needs the object active from the start, and begins at alpha 0. A fade out leaves
    // it active until the tween completes, or it would vanish at once.
    if (shown) {
        _LoadingOverlay->SetActive(true);
        group.SetAlpha(0);
    }
    // The overlay takes the input as its fade in starts, and lets it go as its fade out starts.
    _fade = &CanvasGroupExtensions::TweenVisible(group, shown, _FadeInOutDuration, Ease::InOutCubic)
                 .SetUnscaled()
                 .OnComplete(this, [this, shown] { _LoadingOverlay->SetActive(shown); });
}

}  // namespace Korrin
