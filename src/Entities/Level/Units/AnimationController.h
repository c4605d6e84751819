#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"

namespace Korrin {
class TweenAnimationController;
}

namespace Entities {

/// An authored animation and the key that asks for it.
struct AnimationPreset {
    REFLECTED_STRUCT(AnimationPreset);

    std::string Key;
    Weak<TweenAnimationController> Animation;  ///< Left out: the key is known, and shows nothing.
};

/// Plays the tween animations of an enemy or a tower by key.
class AnimationController final : public Component {
    REFLECTED(AnimationController);

public:
    /// An unknown key is warned of.
    void PlayAnimation(const std::string& key);

private:
    std::vector<AnimationPreset> _AnimationPresets;
};

}  // namespace Entities
