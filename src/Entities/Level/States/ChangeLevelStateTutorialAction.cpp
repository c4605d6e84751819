/*
 * Registers the target state and the immediate flag of a tutorial step, and runs the step by
 * passing both to the level's state controller.
 */
#include "Entities/Level/States/ChangeLevelStateTutorialAction.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(ChangeLevelStateTutorialAction, ATutorialAction) {
    FIELD(_TargetState);
    FIELD(_Immediate);
}

void ChangeLevelStateTutorialAction::Execute() {
    // Undefined and Build find no state, so with either the level leaves its current state and
    // enters none.
    AGame::Service<LevelManager>()->LevelStates()->SetState(_TargetState, _Immediate);
}

}  // namespace Entities
