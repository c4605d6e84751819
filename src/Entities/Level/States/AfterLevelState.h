#pragma once

#include "Entities/Level/States/ALevelState.h"

namespace Korrin {
class PersistentIntVariable;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// Turns a finished run into progress and a reward, shows them, and closes the level.
class AfterLevelState final : public ALevelState {
    REFLECTED(AfterLevelState);

public:
    LevelStateType StateType() const override { return LevelStateType::AfterLevel; }
    void OnEnter() override { Conclude(_run); }

private:
    Task<> Conclude(Ref<RunInstance> run);

    Ref<WindowDefinition> _AfterLevelWindow;
    Ref<PersistentIntVariable> _GamesPlayedVariable;
};

}  // namespace Entities
