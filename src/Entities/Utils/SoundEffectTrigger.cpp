/*
 * Plays a sound on request or on enabling, at a volume worked out once from the distance at that
 * moment.
 */
#include "Entities/Utils/SoundEffectTrigger.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"

namespace Entities {

REFLECT(SoundEffectTrigger, Component) {
    FIELD(_SoundEffect);
    FIELD(_PlayOnEnable);
    FIELD(_NearDistance);
    FIELD(_FarDistance);
    FIELD(_FarVolume);
}

void SoundEffectTrigger::OnEnable() {
    if (_PlayOnEnable) Play();
}

void SoundEffectTrigger::Play() const {
    const float distance = AttenuationListener ? glm::distance(AttenuationListener->Position(), Owner().Position()) : 0;
    // With the default fields, a distance of 17 is halfway from 4 to 30, which gives a volume of
    // 0.625.
    const float farness = Math::InverseLerp(_NearDistance, _FarDistance, distance);
    Sounds::Play(_SoundEffect.Get(), Math::Lerp(1.0f, _FarVolume, farness));
}

}  // namespace Entities
