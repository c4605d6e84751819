/*
 * Turns a time within 0..1 into eased progress. EvaluateEase limits the time, sends the flashes
 * their own way, and splits the remaining eases into a family and a form by their place in the
 * enum. Only the In form has formulas: Out is the same turned around, and InOut joins two halves.
 * The order of the enumerators is therefore part of the arithmetic.
 */
#include "Engine/Tweens/Ease.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Math.h"

namespace Engine {

namespace {

float Bounce(float t) {
    const auto arc = [t](float middle, float lowest) { return 7.5625f * (t - middle) * (t - middle) + lowest; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float Elastic(float t, EaseShape shape) {
    const float period = shape.Period > 0 ? shape.Period : 0.3f;
    // Below 1 the arcsine would have no value. The phase it gives makes the curve arrive at 1.
    const float amplitude = std::max(shape.Strength, 1.0f);
    const float phase = (t - 1) / period * 2 * Math::PI - std::asin(1 / amplitude);
    return -amplitude * std::exp2(10 * (t - 1)) * std::sin(phase);
}

/// Every family is given by its In form; Out and InOut mirror it.
float EaseIn(Ease family, float t, EaseShape shape) {
    // The ends are settled here because some formulas miss them: InExpo would give 2^-10 at 0.
    if (t <= 0 || t >= 1) return Math::Clamp01(t);
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * Math::PI / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InElastic: return Elastic(t, shape);
        case Ease::InBack: return t * t * ((shape.Strength + 1) * t - shape.Strength);
        case Ease::InBounce: return 1 - Bounce(1 - t);
        default: return t;
    }
}

float Flash(Ease ease, float t, EaseShape shape) {
    constexpr Ease SLOPES[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad};
    const float count = std::max(1.0f, Math::Round(shape.Strength));
    const Ease slope = SLOPES[static_cast<int>(ease) - static_cast<int>(Ease::Flash)];
    // With a count of 3 the swing goes up, down and up, and ends at 1; with 4 it ends at 0.
    const float swing = EvaluateEase(slope, Math::PingPong(t * count, 1));
    const float end = Math::PingPong(count, 1);
    if (shape.Period > 0) return Math::Lerp(swing, end, t * shape.Period);
    return Math::Lerp(swing, 0, (1 - t) * -shape.Period);
}

}  // namespace

float EvaluateEase(Ease ease, float t, EaseShape shape) {
    t = Math::Clamp01(t);
    if (ease == Ease::Unset) ease = Ease::OutQuad;
    if (ease <= Ease::Linear || ease > Ease::InOutFlash) return t;
    if (ease >= Ease::Flash) return Flash(ease, t, shape);

    // OutCubic is 7 places after InSine: 7 % 3 gives form 1, and one step back is InCubic.
    const int form = (static_cast<int>(ease) - static_cast<int>(Ease::InSine)) % 3;
    const auto family = static_cast<Ease>(static_cast<int>(ease) - form);
    if (form == 0) return EaseIn(family, t, shape);
    if (form == 1) return 1 - EaseIn(family, 1 - t, shape);
    // Each half covers half the way, so it takes more to overshoot as visibly.
    if (family == Ease::InBack) shape.Strength *= 1.525f;
    if (family == Ease::InElastic && shape.Period <= 0) shape.Period = 0.45f;
    return t < 0.5f ? EaseIn(family, 2 * t, shape) / 2 : 1 - EaseIn(family, 2 - 2 * t, shape) / 2;
}

}  // namespace Engine
