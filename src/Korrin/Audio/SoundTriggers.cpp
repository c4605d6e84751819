/*
 * Registers the sound triggers' fields for reflection and defines the two methods that do more
 * than nothing. An index is checked before its preset goes to the other overload. A contact must
 * pass the filter, then is logged, then reaches the overridable hook.
 */
#include "Korrin/Audio/SoundTriggers.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT_STRUCT(AnimatorTriggerSounds::SoundPreset) {
    FIELD(_GroupName);
    FIELD(_VariationName);
    FIELD(_Volume);
    FIELD(_OverridePitch);
    FIELD(_Pitch);
}

REFLECT(AnimatorTriggerSounds, Component) {
    FIELD(_Sounds);
}

REFLECT(PlayGroupSound, Component) {
    FIELD(_GroupName);
    FIELD(_VariationType);
    FIELD(_VariationName);
    FIELD(_Volume);
    FIELD(_Pitch);
    FIELD(_Delay);
}

REFLECT(PlaySoundOnCollision, Component) {
    FIELD(_GroupName);
}

// The signed size keeps a negative index from wrapping in the comparison. With three presets, 0 to
// 2 pass, while -1 or 3 only logs an error.
void AnimatorTriggerSounds::PlaySound(int index) {
    if (index >= 0 && index < std::ssize(_Sounds)) return PlaySound(_Sounds[index]);
    Debug::LogErrorFormat("[AnimatorTriggerSounds] Index out of bounds ({})", Owner().Name());
}

void PlaySoundOnCollision::OnCollisionEnter(const Collision& collision) {
    if (!Filter(collision)) return;
    Debug::LogWarningFormat("[{}] The audio middleware is deactivated by a missing build define ({})", TypeName(),
                            _GroupName);
    TriggerEvent();
}

}  // namespace Korrin
