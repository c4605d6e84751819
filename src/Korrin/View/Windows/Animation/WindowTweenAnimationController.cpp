#include "Korrin/View/Windows/Animation/WindowTweenAnimationController.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tween.h"

namespace Korrin {

REFLECT(WindowTweenAnimationController, AWindowAnimationController) {
    FIELD(_References);
    FIELD(_OpenAnimation);
    FIELD(_CloseAnimation);
    FIELD(_OpenFramesDelay);
}

bool WindowTweenAnimationController::IsAnimating() const {
    return IsDelaying() || _OpenAnimation.IsPlaying() || _CloseAnimation.IsPlaying();
}

Tween& WindowTweenAnimationController::Play(bool open) {
    (open ? _CloseAnimation : _OpenAnimation).Kill();
    _References.AssignTempReferences();
    const ScopeExit unbind([this] { _References.ClearTempReferences(); });
    return (open ? _OpenAnimation : _CloseAnimation).Play();
}

// A jump leaves out the callbacks, so that opening a window does not play its closing sound.
void WindowTweenAnimationController::SetToOpenedState() {
    Play(true).Complete();
}

void WindowTweenAnimationController::SetToClosedState() {
    Play(false).Complete();
}

Task<bool> WindowTweenAnimationController::AnimateOpen() {
    SetToClosedState();
    if (co_await DelayOpening(_OpenFramesDelay)) co_await Play(true);
    co_return true;
}

Task<bool> WindowTweenAnimationController::AnimateClose() {
    co_await Play(false);
    co_return true;
}

void WindowTweenAnimationController::FinishAnimation() {
    if (CutDelayShort()) return;
    if (_CloseAnimation.IsPlaying()) _CloseAnimation.Complete();
    if (_OpenAnimation.IsPlaying()) _OpenAnimation.Complete();
}

}  // namespace Korrin
