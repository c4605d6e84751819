#pragma once

#include "Entities/Level/States/ALevelState.h"
#include "Korrin/Tutorials/TutorialSteps.h"

namespace Entities {

/// Lets a tutorial move the level on, in the player's place.
class ChangeLevelStateTutorialAction final : public ATutorialAction {
    REFLECTED(ChangeLevelStateTutorialAction);

public:
    void Execute() override;

private:
    LevelStateType _TargetState = LevelStateType::Battle;
    bool _Immediate = false;
};

}  // namespace Entities
