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

    const std::string& Key() const { return _Key; }
    /// Null where it was left out: the key is known, and shows nothing.
    TweenAnimationController* Animation() const { return _Animation.Get(); }

private:
    std::string _Key;
    Weak<TweenAnimationController> _Animation;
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
