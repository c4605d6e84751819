#pragma once

#include "Entities/Level/States/ALevelState.h"

namespace Korrin {
class IGlobalRewardClaimer;
class PersistentIntVariable;
class WindowDefinition;
class WindowManager;
}  // namespace Korrin

namespace Entities {

/// Turns a finished run into progress and a reward, shows them, and closes the level.
class AfterLevelState final : public ALevelState {
    REFLECTED(AfterLevelState);

public:
    /// A won run that meets every star requirement of its stage, or has no stage.
    static constexpr int MAX_STARS = 3;

    LevelStateType StateType() const override { return LevelStateType::AfterLevel; }
    /// Starts the conclusion, which goes on whatever becomes of the state.
    void OnEnter() override;
    void OnExit() override { _leaving.Cancel(); }
    using ALevelState::Initialize;
    /// Takes the window and reward services.
    void Initialize() override;

private:
    Task<> Conclude(Ref<RunInstance> run);

    Ref<WindowDefinition> _AfterLevelWindow;
    Ref<PersistentIntVariable> _GamesPlayedVariable;

    Weak<WindowManager> _windowManager;
    Weak<IGlobalRewardClaimer> _rewardClaimer;
    /// The conclusion does not heed it: only the level's closing, which it asks for itself, ends it.
    CancellationSource _leaving;
};

}  // namespace Entities
