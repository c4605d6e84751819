/*
 * Gives tutorials a pause action for the battle and two conditions on its state: a good moment to
 * boost, and aiming. They look up the scene and services at each call and keep only their authored
 * settings.
 */
#include "Entities/Tutorials/BattleTutorialSteps.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/ManualAim/ManualAimInputDetection.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(TogglePauseTutorialAction, ATutorialAction) {
    type.Shorthand("Paused");
    FIELD(_Paused);
}

REFLECT(BoostOpportunityCondition, Object) {
    FIELD(_MinEnemies);
}

REFLECT(IsAimingCondition, Object) {}

void TogglePauseTutorialAction::Execute() {
    AGame::Service<TimeScaleManager>()->TogglePause(_Paused);
}

bool BoostOpportunityCondition::Evaluate() const {
    const Weak<LevelSceneHandler> scene = LevelSceneHandler::Current();
    const Weak<BoostAbilityController> boost = scene ? scene->GetBoostAbilityController() : nullptr;
    // At least half the boost must remain: of a total of 10, 5 passes and 4 does not. A boost
    // already running does not count.
    if (!boost || boost->IsActive() || boost->RemainingDuration() < boost->TotalDuration() / 2) return false;
    const auto levels = AGame::Service<LevelManager>();
    // The battle state is tested first, so the run's enemies are counted only during a battle at
    // full speed or faster.
    return levels->LevelStates()->CurrentStateType() == LevelStateType::Battle &&
           AGame::Service<TimeScaleManager>()->CurrentTimeScaleByTimestop() >= 1 &&
           std::ssize(levels->CurrentRunInstance()->TargetableEnemies()) >= _MinEnemies;
}

bool IsAimingCondition::Evaluate() const {
    const Weak<LevelSceneHandler> scene = LevelSceneHandler::Current();
    // Without a level scene the answer is false.
    return scene && scene->GetManualAimInputDetection()->IsPointerDown();
}

}  // namespace Entities
