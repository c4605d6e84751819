/*
 * Plays one required sound each time the component is enabled, so turning it on again repeats the
 * sound.
 */
#include "Entities/Level/Units/PlaySoundOnEnable.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"

namespace Entities {

REFLECT(PlaySoundOnEnable, Component) {
    FIELD(_Sound).Required();
}

void PlaySoundOnEnable::OnEnable() {
    Sounds::Play(_Sound.Get());
}

}  // namespace Entities
