#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class SoundEffectDefinition;
}  // namespace Korrin

namespace Entities {

/// A sound that belongs to an object in the world, and is quieter the further that is from a listener.
class SoundEffectTrigger final : public Component {
    REFLECTED(SoundEffectTrigger);

public:
    void Play() const;

    Weak<SceneObject> AttenuationListener;  ///< Without one, distance does not matter.

private:
    void OnEnable() override;

    Ref<SoundEffectDefinition> _SoundEffect;
    bool _PlayOnEnable = false;
    float _NearDistance = 4;  ///< Full volume up to here.
    float _FarDistance = 30;
    float _FarVolume = 0.25f;
};

}  // namespace Entities
