#pragma once

#include "Engine/Tweens/AnimationCurve.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Json;
class Reader;
class Tween;
class Writer;
}  // namespace Engine

namespace Korrin {

/// Which of its two eases a bundle uses.
enum class EaseType { Ease, Curve };

/// An authored ease: `OutBack`, a curve such as `[0, 1.2, 1]`, or `{Ease: OutBack, Overshoot: 3}`.
class EaseBundle {
public:
    REFLECTED_STRUCT(EaseBundle);

    EaseBundle() = default;
    EaseBundle(Ease ease) : _Ease(ease) {}

    /// An unset ease reads as linear.
    Ease EaseFunction() const { return _Ease == Ease::Unset ? Ease::Linear : _Ease; }
    bool IsElasticEase() const { return IsBetween(Ease::InElastic, Ease::InOutElastic); }
    bool IsBackEase() const { return IsBetween(Ease::InBack, Ease::InOutBack); }
    bool IsFlashEase() const { return IsBetween(Ease::Flash, Ease::InOutFlash); }
    Tween& SetEase(Tween& tween) const;
    /// The same, handing the tween back as the kind it is, so that a chain of calls goes on.
    template <class T>
        requires(!std::is_same_v<T, Tween>)
    T& SetEase(T& tween) const {
        SetEase(static_cast<Tween&>(tween));
        return tween;
    }

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    bool IsBetween(Ease first, Ease last) const {
        return _EaseType == EaseType::Ease && _Ease >= first && _Ease <= last;
    }
    EaseShape Shape() const;

    EaseType _EaseType = EaseType::Ease;
    Ease _Ease = Ease::Unset;
    AnimationCurve _Curve;
    float _Amplitude = EaseShape().Strength;
    float _Period = 0;
    float _Overshoot = EaseShape().Strength;
    int _Count = 1;    ///< Flashes; an even number ends on the starting value.
    float _Power = 0;  ///< 1 fades the flashes out, -1 in.
};

namespace TweenExtensions {

/// `easeBundle.SetEase(tween)`, in the order of a chain of calls on the tween.
template <class T>
T& SetEase(T& tween, const EaseBundle& easeBundle) {
    return easeBundle.SetEase(tween);
}

/// Calls back when the tween completes and when it is killed; with `preventRetrigger`, only for the first of the two.
Tween& OnEnded(Tween& tween, const Action<>& action, bool preventRetrigger = true);
/// The same, handing the tween back as the kind it is.
template <class T>
    requires(!std::is_same_v<T, Tween>)
T& OnEnded(T& tween, const Action<>& action, bool preventRetrigger = true) {
    OnEnded(static_cast<Tween&>(tween), action, preventRetrigger);
    return tween;
}

}  // namespace TweenExtensions

}  // namespace Korrin
