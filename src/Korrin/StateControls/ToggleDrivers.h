#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class Button;
class Toggle;
}  // namespace Engine

namespace Korrin {

class AToggleableBehaviour;
template <class T>
class AVariable;

/// Sets a toggle from something that it listens to for as long as it lives.
class AToggleDriver : public Component {
    REFLECTED(AToggleDriver);

protected:
    void Drive(bool state);

    Weak<AToggleableBehaviour> _ToggleableBehaviour;
};

/// The toggle follows a variable.
class ToggleByBoolVariable final : public AToggleDriver {
    REFLECTED(ToggleByBoolVariable);

    void OnWake() override;
    void OnDestroy() override;
    void Refresh();

    Ref<AVariable<bool>> _Variable;
};

/// Each click flips the toggle.
class ToggleByButton final : public AToggleDriver {
    REFLECTED(ToggleByButton);

    void OnWake() override;
    void OnDestroy() override;
    void Flip();

    Weak<Button> _Button;
};

/// The toggle follows a check box.
class ToggleByToggle final : public AToggleDriver {
    REFLECTED(ToggleByToggle);

    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    Weak<Toggle> _Toggle;
};

}  // namespace Korrin
