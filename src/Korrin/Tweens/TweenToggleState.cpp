/*
 * Each update kills the opposite animation without completing it, then plays the one for the new
 * state, jumping to its end when immediate.
 */
#include "Korrin/Tweens/TweenToggleState.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(TweenToggleState, AToggleableBehaviour) {
    FIELD(_EnableAnimation);
    FIELD(_DisableAnimation);
}

void TweenToggleState::UpdateState(bool immediate) {
    (State() ? _DisableAnimation : _EnableAnimation).Kill();
    TweenAnimationField& animation = State() ? _EnableAnimation : _DisableAnimation;
    animation.Play();
    if (immediate) animation.Complete();
}

}  // namespace Korrin
