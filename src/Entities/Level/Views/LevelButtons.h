#pragma once

#include "Entities/Prelude.h"

namespace Engine {
class Button;
}

namespace Entities {

/// Gives the run up and leaves at once, without a result or a reward.
class BackToMenuButton final : public Component {
    REFLECTED(BackToMenuButton);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnClicked();

    Weak<Button> _Button;
};

/// Lets several buttons stand in for one.
class MultiButton final : public Component {
    REFLECTED(MultiButton);

public:
    void OnLinkedButtonClicked();

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Weak<Button>> _GroupedButtons;
    Weak<Button> _TargetButton;
};

/// Presses the pause button when the game goes into the background during a running battle, so that a player who
/// comes back finds the battle waiting behind the pause window instead of lost.
class PauseWhenLeavingApp final : public Component {
    REFLECTED(PauseWhenLeavingApp);

private:
    void OnApplicationPause(bool paused) override;

    Weak<Button> _PauseButton;
};

}  // namespace Entities
