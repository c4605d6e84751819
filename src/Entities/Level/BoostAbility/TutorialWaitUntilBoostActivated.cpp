/*
 * Turns the boost controller's activation signal into the callback of a tutorial step. Registering
 * first cancels any earlier wait, then either listens to the current level's controller or,
 * without a level, calls back at once.
 */
#include "Entities/Level/BoostAbility/TutorialWaitUntilBoostActivated.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/LevelSceneHandler.h"

namespace Entities {

REFLECT(TutorialWaitUntilBoostActivated, ATutorialWaitUntil) {}

void TutorialWaitUntilBoostActivated::RegisterCallback(const Action<>& callback) {
    Cancel();
    const Weak<LevelSceneHandler> scene = LevelSceneHandler::Current();
    if (!scene) return callback();
    _callback = callback;
    _boost = scene->GetBoostAbilityController();
    _boost->BoostAbilityActivatedSignal.AddListener(this, &TutorialWaitUntilBoostActivated::OnActivated);
}

void TutorialWaitUntilBoostActivated::Cancel() {
    // `_boost` is set only while listening, so cancelling twice does nothing.
    if (!_boost) return;
    _boost->BoostAbilityActivatedSignal.RemoveListener(this, &TutorialWaitUntilBoostActivated::OnActivated);
    _boost = nullptr;
}

}  // namespace Entities
