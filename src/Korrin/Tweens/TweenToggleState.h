#pragma once

#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Korrin {

/// A toggle that plays one animation when it is set on and another when it is set off.
class TweenToggleState final : public AToggleableBehaviour {
    REFLECTED(TweenToggleState);

    void UpdateState(bool immediate) override;

    TweenAnimationField _EnableAnimation;
    TweenAnimationField _DisableAnimation;
};

}  // namespace Korrin
