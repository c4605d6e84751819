#pragma once

#include "Engine/Math/Math.h"
#include "Engine/Tweens/Ease.h"
#include "Korrin/Prelude.h"

/// Eases outside a tween.
namespace Korrin::inline Utils::EaseExtensions {

inline float Evaluate(Ease ease, float time) {
    return EvaluateEase(ease, time);
}

inline float Evaluate(Ease ease, float from, float to, float time) {
    return Math::LerpUnclamped(from, to, EvaluateEase(ease, time));
}

/// In for Out and Out for In. An InOut ease is its own mirror, and everything else gives Linear.
constexpr Ease GetInverse(Ease ease) {
    if (ease < Ease::InSine || ease > Ease::InOutBounce) return Ease::Linear;
    constexpr int STEP_TO_MIRROR[] = {1, -1, 0};
    const int value = static_cast<int>(ease);
    return static_cast<Ease>(value + STEP_TO_MIRROR[(value - static_cast<int>(Ease::InSine)) % 3]);
}

}  // namespace Korrin::inline Utils::EaseExtensions
