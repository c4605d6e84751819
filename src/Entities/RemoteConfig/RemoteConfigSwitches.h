#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class RemoteConfigValueUpdater;
}  // namespace Korrin

namespace Entities {

/// Puts a control into the state that a remote text names, once, when it wakes; without one it keeps its authored
/// state.
class RemoteConfigMultiStateSwitcher final : public Component {
    REFLECTED(RemoteConfigMultiStateSwitcher);

private:
    void OnWake() override;

    Ref<RemoteConfigValueUpdater> _RemoteConfigStringValue;
    Weak<AMultiStateBehaviour> _MultiState;
};

/// Sets a toggle from a remote boolean, once, when it wakes; without one, or with a text that is no boolean, the toggle
/// stays as authored.
class RemoteConfigToggleState final : public Component {
    REFLECTED(RemoteConfigToggleState);

private:
    void OnWake() override;

    Ref<RemoteConfigValueUpdater> _RemoteConfigBoolValue;
    Weak<AToggleableBehaviour> _ToggleState;
};

}  // namespace Entities
