#pragma once

#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class CanvasGroup;
class Tween;
}  // namespace Engine

namespace Korrin {

/// Two overlays that are up while anybody has asked for them: one that fades in, and one that only blocks input.
class LoadingOverlayController : public AViewBehaviour {
    REFLECTED(LoadingOverlayController);

public:
    void ShowLoadingOverlay();
    void HideLoadingOverlay();
    void ShowInvisibleLoadingOverlay();
    void HideInvisibleLoadingOverlay();
    /// Fades the visible overlay in or out, whatever the count; the four above call it.
    void ChangeState(bool shown);

protected:
    void OnWake() override;

private:
    Weak<SceneObject> _LoadingOverlay;
    Weak<SceneObject> _LoadingOverlayInvisible;
    Weak<CanvasGroup> _VisibleLoadingOverlayCanvasGroup;
    float _FadeInOutDuration = 0;  ///< Seconds of unscaled time.
    int _loadingOverlayCounter = 0;
    int _invisibleLoadingOverlayCounter = 0;
    Weak<Tween> _fade;
};

}  // namespace Korrin
