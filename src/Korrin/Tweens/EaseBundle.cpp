/*
 * Applies authored eases to tweens and reads and writes them as JSON. SetEase uses either the
 * curve or the named ease, as _EaseType says, and Shape picks the numbers that go with that ease.
 * OnEnded joins a tween's two endings in one callback.
 */
#include "Korrin/Tweens/EaseBundle.h"

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tween.h"

namespace Korrin {

REFLECT_STRUCT(EaseBundle) {
    FIELD(_EaseType);
    FIELD(_Ease);
    FIELD(_Curve);
    FIELD(_Amplitude);
    FIELD(_Period);
    FIELD(_Overshoot);
    // clang-format off: the authors' notes stay whole.
    FIELD(_Count).With(Tooltip("Total number of flashes to apply. An even number will end the tween on the starting value, while an odd one will end it on the end value."));
    FIELD(_Power).Min(-1).Max(1).With(Tooltip("Power in time of the ease. 0 is balanced, 1 fully weakens the ease in time, -1 starts the ease fully weakened and gives it power towards the end."));
    // clang-format on
}

Tween& EaseBundle::SetEase(Tween& tween) const {
    if (_EaseType == EaseType::Curve) return tween.SetEase(_Curve);
    if (_EaseType != EaseType::Ease) throw std::out_of_range("EaseType");
    return tween.SetEase(EaseFunction(), Shape());
}

EaseShape EaseBundle::Shape() const {
    // The same slots carry different meanings by family: amplitude and period here, overshoot for
    // back eases, count and power for flashes.
    if (IsElasticEase()) return {_Amplitude, _Period};
    if (IsBackEase()) return {_Overshoot};
    if (IsFlashEase()) return {static_cast<float>(_Count), _Power};
    return {};
}

void EaseBundle::ReadFrom(const Json& node, Reader& reader) {
    if (node.IsObject() || node.IsNull()) return reader.ReadFields(node, {&TypeOf<EaseBundle>(), this});
    // The short forms set the type by their kind: `[0, 1.2, 1]` is a curve, `OutBack` a named
    // ease. The object form names its fields itself.
    _EaseType = node.IsArray() ? EaseType::Curve : EaseType::Ease;
    node.IsArray() ? CodecOf<AnimationCurve>().Read(node, &_Curve, reader) : CodecOf<Ease>().Read(node, &_Ease, reader);
}

Json EaseBundle::WriteTo(Writer& writer) const {
    // Writes fields even for a bundle that was read from a short form.
    return writer.WriteFields({&TypeOf<EaseBundle>(), const_cast<EaseBundle*>(this)});
}

Tween& TweenExtensions::OnEnded(Tween& tween, const Action<>& action, bool preventRetrigger) {
    // Both listeners share the one lambda, and so its flag.
    const Action<> handler(&tween, [action, preventRetrigger, ran = false]() mutable {
        // The first call finds `ran` false and acts. A second, such as a kill after completion,
        // finds it true and acts only if preventRetrigger is false.
        if (!std::exchange(ran, true) || !preventRetrigger) action();
    });
    return tween.OnKill(handler).OnComplete(handler);
}

}  // namespace Korrin
