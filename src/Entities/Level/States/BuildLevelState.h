#pragma once

#include "Entities/Level/States/ALevelState.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AToggleableBehaviour;
}

namespace Entities {

/// A state of building between waves, kept with its authored controls. The machine never enters it: no transition
/// leads there, so it does nothing of its own.
class BuildLevelState final : public ALevelState {
    REFLECTED(BuildLevelState);

public:
    LevelStateType StateType() const override { return LevelStateType::Build; }

private:
    Weak<Button> _BattleButton;
    Weak<Button> _RerollButton;
    Weak<Button> _StoreCardButton;
    Weak<AToggleableBehaviour> _RerollToggle;
    Weak<AToggleableBehaviour> _StoreCardToggle;
};

}  // namespace Entities
