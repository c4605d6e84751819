/*
 * Plays its one animation when the component is enabled, if asked to, and on disable completes it
 * unless the owner is doomed.
 */
#include "Korrin/Tweens/TweenAnimationController.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(TweenAnimationController, Component) {
    type.Shorthand("Animation");
    FIELD(_Animation);
    FIELD(_PlayOnEnable);
}

void TweenAnimationController::OnEnable() {
    if (_PlayOnEnable) Play();
}

void TweenAnimationController::OnDisable() {
    if (IsPlaying()) Kill(!Owner().IsDoomed());
}

}  // namespace Korrin
