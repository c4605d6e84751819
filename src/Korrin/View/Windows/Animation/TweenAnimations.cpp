/*
 * Makes window animations from authored assets. SetupAnimation shows the start state, then builds
 * a tween with its ease, clock and delay; on each step the tween calls the subclass's Apply, which
 * blends start and end by the eased progress and writes one property of the target. The assets
 * keep no state for a running animation, so one asset can serve several targets.
 */
#include "Korrin/View/Windows/Animation/TweenAnimations.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Korrin {

REFLECT(ATweenAnimation, Asset) {
    FIELD(Duration).Min(0).Max(10);
    FIELD(ReverseDelay);
    FIELD(TimeScaleIndependent);
    FIELD(OpenEaseType);
    FIELD(OpenCurve);
    FIELD(OpenEase);
}

REFLECT(ATweenTransformAnimation, ATweenAnimation) {
    FIELD(StartState);
    FIELD(EndState);
}

REFLECT(ATweenAlphaAnimation, ATweenAnimation) {
    FIELD(StartAlpha);
    FIELD(EndAlpha);
}

REFLECT(TweenRotateAnimation, ATweenTransformAnimation) {
    type.With(AssetMenu("Korrin/Window/Animation/Rotate"));
    FIELD(RotateMode);
}

REFLECT(TweenAnchoredPos3DAnimation, ATweenTransformAnimation) {
    type.With(AssetMenu("Korrin/Window/Animation/AnchoredPos3D"));
}
REFLECT(TweenScaleAnimation, ATweenTransformAnimation) {
    type.With(AssetMenu("Korrin/Window/Animation/Scale"));
}
REFLECT(TweenTranslateAnimation, ATweenTransformAnimation) {
    type.With(AssetMenu("Korrin/Window/Animation/Translate"));
}
REFLECT(TweenCanvasGroupAnimation, ATweenAlphaAnimation) {
    type.With(AssetMenu("Korrin/Window/Animation/CanvasGroup"));
}
REFLECT(TweenGraphicAlphaAnimation, ATweenAlphaAnimation) {
    type.With(AssetMenu("Korrin/Window/Animation/GraphicAlpha"));
}

REFLECT(TweenWindowAnimationPreset, Asset) {
    type.With(AssetMenu("Korrin/Window/Animation/Preset"));
    FIELD(Content);
    FIELD(Background);
    FIELD(Foreground);
}

Tween& ATweenAnimation::ProgressTween(SceneObject& target, float duration) const {
    // The callback holds this reference, so the asset lives as long as the tween may call it. The
    // cast is needed because the method is const, and only the const Apply is called through it.
    const Ref<ATweenAnimation> self = const_cast<ATweenAnimation*>(this);
    return Tweens::Progress(&target, duration, [self, &target](float at) { self->Apply(target, at); });
}

Tween& ATweenAnimation::SetupAnimation(SceneObject& target, float timeScale) const {
    // Applied at once, so the target already shows the start during the delay.
    SetToStartState(target);
    const float delay = std::max(Duration.Min, 0.0f);
    // Duration holds two moments, not a length: 0.2 and 0.7 give a delay of 0.2 and a length of
    // 0.5, and a timeScale of 2 makes them 0.4 and 1. An end before the start gives a length of 0.
    const float length = std::max(Duration.Max - delay, 0.0f);
    Tween& tween = GetAnimationTween(target, length * timeScale);
    OpenEaseType == WindowAnimationEaseType::TweenEase ? tween.SetEase(OpenEase) : tween.SetEase(OpenCurve);
    return tween.SetUnscaled(TimeScaleIndependent).SetDelay(delay * timeScale);
}

Vector3 ATweenTransformAnimation::At(float progress) const {
    return Tweens::Blend(StartState, EndState, progress);
}

float ATweenAlphaAnimation::At(float progress) const {
    return Tweens::Blend(StartAlpha, EndAlpha, progress);
}

void TweenAnchoredPos3DAnimation::Apply(SceneObject& target, float progress) const {
    const Vector3 position = At(progress);
    RectTransform::Of(target).SetAnchoredPosition(position);
    // Comes after the anchored position, because it reads back the resulting x and y and replaces
    // only z.
    target.SetLocalPosition({Vector2(target.LocalPosition()), position.z});
}

void TweenRotateAnimation::Apply(SceneObject& target, float progress) const {
    // Blends orientations, so whole turns are lost: from 0 to 360 degrees nothing turns. The other
    // mode blends the angles themselves and stands at 180 halfway.
    const Quaternion shortest = Tweens::Blend(FromEuler(StartState), FromEuler(EndState), progress);
    target.SetLocalRotation(RotateMode == Mode::Fast ? shortest : FromEuler(At(progress)));
}

void TweenCanvasGroupAnimation::Apply(SceneObject& target, float progress) const {
    // Adds the group if the target has none, while the graphic fade below leaves a target without
    // a graphic unchanged.
    target.GetOrAddComponent<CanvasGroup>().SetAlpha(At(progress));
}

void TweenGraphicAlphaAnimation::Apply(SceneObject& target, float progress) const {
    if (auto* graphic = target.GetComponent<Graphic>()) graphic->SetAlpha(At(progress));
}

}  // namespace Korrin
