#pragma once

#include "Korrin/View/Windows/AWindowBehaviour.h"

namespace Korrin {

class SoundEffectDefinition;

/// Gives the button of its object a sound.
class ButtonSound final : public Component {
    REFLECTED(ButtonSound);

    void OnWake() override;
    void Play();

    Ref<SoundEffectDefinition> _Sound;
};

/// Gives the window of its object a sound as it begins to open, and one as it begins to close.
class WindowSounds final : public AWindowAttachedBehaviour {
    REFLECTED(WindowSounds);

    void OnWindowStateChanged(WindowState state) override;

    Ref<SoundEffectDefinition> _OpenSound;
    Ref<SoundEffectDefinition> _CloseSound;
    WindowState _lastState = WindowState::Undefined;
};

}  // namespace Korrin
