/*
 * Plays authored sounds when a button is clicked and when a window starts to open or close.
 */
#include "Korrin/View/Windows/Util/InterfaceSounds.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"

namespace Korrin {

REFLECT(ButtonSound, Component) {
    FIELD(_Sound);
}

REFLECT(WindowSounds, AWindowAttachedBehaviour) {
    FIELD(_OpenSound);
    FIELD(_CloseSound);
}

void ButtonSound::OnWake() {
    if (auto* button = GetComponent<Button>()) button->ClickedSignal.AddListener(this, &ButtonSound::Play);
}

void ButtonSound::Play() {
    Sounds::Play(_Sound.Get());
}

void WindowSounds::OnWindowStateChanged(WindowState state) {
    // Stores the new state and compares the old one with it, so a state reported twice in a row,
    // such as Opening and Opening again, sounds once.
    if (std::exchange(_lastState, state) == state) return;
    if (state == WindowState::Opening) Sounds::Play(_OpenSound.Get());
    if (state == WindowState::Closing) Sounds::Play(_CloseSound.Get());
}

}  // namespace Korrin
