#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"

namespace Korrin {
class SoundEffectDefinition;
}

namespace Entities {

/// Lets the player hear what happens to the base on its object. Each sound may be left out.
class PlayerSounds final : public Component {
    REFLECTED(PlayerSounds);

    void OnWake() override;
    void OnHealthChanged(float previous, float current);
    void OnShieldChanged(float previous, float current);

    Ref<SoundEffectDefinition> _Hurt;
    Ref<SoundEffectDefinition> _Healed;
    Ref<SoundEffectDefinition> _ShieldHit;
};

}  // namespace Entities
