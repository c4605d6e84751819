#pragma once

#include "Engine/Tweens/Ease.h"

namespace Engine {

/// A renderer's float that goes by itself from one value to another over a span of game time, so that whoever starts
/// it need not set it again in every frame. A frame shows the value at the game time at which it began: the frame in
/// which the fade starts shows `From`, and every frame after `Duration` has passed shows `To`.
struct FloatFade {
    float From = 1;
    float To = 0;
    float Duration = 0;  ///< Seconds of game time.
    Ease Curve = Ease::OutQuad;

    /// The value `elapsed` seconds after the start.
    float At(float elapsed) const;
};

}  // namespace Engine
