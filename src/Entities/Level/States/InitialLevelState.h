#pragma once

#include "Entities/Level/States/ALevelState.h"

namespace Engine {
class Button;
}

namespace Entities {

/// The calm before the battle: the keep takes its place, and the player says when.
class InitialLevelState final : public ALevelState {
    REFLECTED(InitialLevelState);

public:
    LevelStateType StateType() const override { return LevelStateType::Initial; }
    void OnEnter() override;
    void OnExit() override;

private:
    void PlaceDefaultRedad();
    Task<> ContinueLater(float seconds, CancellationToken token);
    void OnContinueClicked() { RequestExit(LevelStateType::Battle, false); }

    Weak<Button> _ContinueButton;
    /// Game time after which the button presses itself, if it can be pressed. Left out, it waits for the player.
    std::optional<float> _AutoContinueDelay;

    CancellationSource _waiting;
};

}  // namespace Entities
