/*
 * Plays the warning's tween animation and returns its task, so the caller can wait for the banner
 * to finish.
 */
#include "Entities/Level/Views/EnemyWarningUIController.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(EnemyWarningUIController, Component) {
    FIELD(_AnimationController).Required();
}

Task<> EnemyWarningUIController::Play() {
    return _AnimationController->PlayAsync();
}

}  // namespace Entities
