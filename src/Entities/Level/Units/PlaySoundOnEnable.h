#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"

namespace Korrin {
class SoundEffectDefinition;
}

namespace Entities {

/// Gives a burst, a shot or an entrance its sound.
class PlaySoundOnEnable final : public Component {
    REFLECTED(PlaySoundOnEnable);
    void OnEnable() override;

    Ref<SoundEffectDefinition> _Sound;
};

}  // namespace Entities
