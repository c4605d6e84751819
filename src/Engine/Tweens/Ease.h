#pragma once

namespace Engine {

/// How progress is spread over time.
enum class Ease {
    // clang-format off
    Unset, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
    // clang-format on
};

/// What tunes the back, elastic and flash eases; the others ignore it.
struct EaseShape {
    /// Back: the overshoot. Elastic: the amplitude. Flash: the number of flashes; an even one ends where it began.
    float Strength = 1.70158f;
    /// Elastic: one swing as a share of the duration, 0 for the usual. Flash: 1 fades the flashes out, -1 in.
    float Period = 0;
};

/// The progress at time `t`, which is limited to 0..1. Unset counts as OutQuad.
float EvaluateEase(Ease ease, float t, EaseShape shape = {});

}  // namespace Engine
