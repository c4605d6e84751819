/*
 * Builds tweens that move, punch, shake, type, resize and fade scene and UI objects. Most of the
 * motion state lives in a helper that the tween's callbacks share through a shared_ptr, so it
 * lasts as long as they do. The blendable helpers add differences to whatever the object's value
 * is now. The moves look up the target again at every step: the plain ones cover a share of the
 * way that is left, the arcs place the object outright from a stored start. The canvas group
 * functions pair a fade with the switching of input.
 */
#include "Korrin/Utils/Extensions/TweenExtensionMethods.h"

#include "Engine/Format/Strings.h"
#include "Engine/Math/Random.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextField.h"
#include "Korrin/Utils/Extensions/VectorExtensionMethods.h"

namespace Korrin {

namespace {

using namespace TweenExtensionMethods;

/// A tween of the helper's CurrentPos from 0 to 1, which owns the helper.
Tween& MoveTween(SceneObject& object, float duration, std::shared_ptr<MoveToTransformHelper> helper) {
    return Tweens::Progress(&object, duration, [helper](float progress) { helper->SetCurrentPos(progress); });
}

/// A punch of x alone, for a blendable helper to turn into steps.
template <class Helper>
Tween& BlendablePunch(SceneObject& object, const std::shared_ptr<Helper>& helper, float duration, int vibrato,
                      float elasticity) {
    // Punching along the unit x vector makes value.x a plain share of the helper's PunchVector, so
    // the direction and size of the real punch stay in the helper.
    return Tweens::Punch(&object, Vectors::RIGHT, duration, {vibrato, elasticity},
                         [helper](Vector3 value) { helper->SetValue(value); });
}

Tween& WithResetAtEnd(Tween& tween, SceneObject& object, const std::shared_ptr<ABlendableTweenPositionHelper>& helper) {
    return tween.OnComplete(&object, [helper] { helper->ResetToZero(); });
}

/// The letters of a text, each with the tags before it; the last also with those after it.
std::vector<std::string> Letters(std::string_view text, bool richText) {
    // With rich text, "<b>Hi</b>" becomes "<b>H" and "i</b>": two entries, so the tags cost no
    // typing time.
    std::vector<std::string> letters;
    std::string tags;
    while (!text.empty()) {
        // A '<' with no '>' after it finds no tag end and counts as an ordinary letter.
        const size_t tagEnd = richText && text.front() == '<' ? text.find('>') : text.npos;
        const std::string_view piece = tagEnd != text.npos ? text.substr(0, tagEnd + 1) : Strings::Left(text, 1);
        text.remove_prefix(piece.size());
        tags += piece;
        // Emptying the collected tags here keeps them from being repeated in front of the next
        // letter.
        if (tagEnd == text.npos) letters.push_back(std::exchange(tags, {}));
    }
    // Tags after the last letter have no letter of their own to lead. A text of nothing but tags
    // still yields one entry, so they are not lost.
    if (!tags.empty()) (letters.empty() ? letters.emplace_back() : letters.back()) += tags;
    return letters;
}

// None ends in the default case. An empty alphabet, also from an empty custom one, tells TweenText
// to leave the old letters in place instead of scrambling.
std::string ScrambleAlphabet(ScrambleMode mode, std::string_view custom) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string digits = "0123456789";
    switch (mode) {
        case ScrambleMode::All: return upper + Strings::ToLower(upper) + digits;
        case ScrambleMode::Uppercase: return upper;
        case ScrambleMode::Lowercase: return Strings::ToLower(upper);
        case ScrambleMode::Numerals: return digits;
        case ScrambleMode::Custom: return std::string(custom);
        default: return {};
    }
}

// The setter reads the size afresh and replaces one axis, so a width and a height tween can run on
// the same rect without undoing each other. The rect is held by reference and must outlive the
// tween.
Tween& TweenSizeDelta(RectTransform& rect, Axis axis, float end, float duration, bool snapping) {
    const auto set = [=, &rect](float value) {
        const float size = snapping ? Math::Round(value) : value;
        rect.SetSizeDelta(axis == HORIZONTAL ? VectorExtensionMethods::WithX(rect.SizeDelta(), size)
                                             : VectorExtensionMethods::WithY(rect.SizeDelta(), size));
    };
    return Tweens::To(&rect, [=, &rect] { return rect.SizeDelta()[axis]; }, set, end, duration);
}

// Keeps the two input flags equal. SetVisible calls it at once, TweenVisible only from its start
// callback.
void SetTakesInput(CanvasGroup& group, bool takesInput) {
    group.SetInteractable(takesInput);
    group.SetBlocksRaycasts(takesInput);
}

Tween& Fade(CanvasGroup& group, bool visible, float duration, Ease ease) {
    return Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, visible ? 1 : 0, duration)
        .SetEase(ease);
}

}  // namespace

inline namespace ExtensionMethods {
namespace TweenExtensionMethods {

// Keeps the rule that the steps so far add up to PunchVector times CurrentLerpParam.x. If x goes
// 0, 0.6, 0.4, the steps add 0.6 and then -0.2 of the vector, 0.4 in all. The y and z of the value
// play no part.
void ABlendableTweenPositionHelper::SetValue(Vector3 value) {
    const float delta = value.x - CurrentLerpParam.x;
    CurrentLerpParam = value;
    AddPos(PunchVector * delta);
}

void ABlendableTweenPositionHelper::ResetToZero() {
    AddPos(PunchVector * (0 - CurrentLerpParam.x));
    // With the record back at zero, a second reset adds nothing, and a later SetValue counts from
    // zero again.
    CurrentLerpParam = Vector3();
}

// The target is held weakly, so steps that come after its destruction do nothing.
void BlendableTweenWorldPositionHelper::AddPos(Vector3 offset) {
    if (_target) _target->SetPosition(_target->Position() + offset);
}

void BlendableTweenLocalPositionHelper::AddPos(Vector3 offset) {
    if (_target) _target->SetLocalPosition(_target->LocalPosition() + offset);
}

// The punch is added to the scale, not multiplied with it: a PunchVector of 0.5 on a scale of 2
// gives 2.5 when x is 1.
void BlendablePunchScaleHelper::SetValue(Vector3 value) {
    const float delta = value.x - CurrentLerpParam.x;
    CurrentLerpParam = value;
    if (_target) _target->SetLocalScale(_target->LocalScale() + PunchVector * delta);
}

void MoveToTransformHelper::SetCurrentPos(float value) {
    StepTowards(TargetPosition(), value);
}

// Refreshes the last seen position while the target lives, and afterwards keeps returning the
// stored one.
Vector3 MoveToTransformHelper::TargetPosition() {
    if (Target) _lastSeen = Target->Position();
    return _lastSeen;
}

// Works from where the object is now, so a moving target or an outside push is absorbed over the
// rest of the way. Going from 0.5 to 0.75 covers 0.25 / 0.5, half of what is left; going to 1
// covers all of it and lands on the target.
void MoveToTransformHelper::StepTowards(Vector3 targetPoint, float value) {
    // At 1 nothing is left to divide by, so the share is simply 1. A step backwards is clamped to
    // 0: the object waits while CurrentPos still drops.
    const float shareOfRest = CurrentPos < 1 ? Math::Clamp01((value - CurrentPos) / (1 - CurrentPos)) : 1;
    if (Transform) Transform->SetPosition(Tweens::Blend(Transform->Position(), targetPoint, shareOfRest));
    CurrentPos = value;
}

void MoveToTransformOffsetHelper::SetCurrentPos(float value) {
    StepTowards(TargetPoint(), value);
}

// Here _lastSeen holds the modified point, not the target's own position. If the target is gone
// before the first step, it is still the plain position that the constructor stored.
Vector3 MoveToTransformOffsetHelper::TargetPoint() {
    if (!TargetMod) return TargetPosition();
    if (Target) _lastSeen = TargetMod(*Target);
    return _lastSeen;
}

// Sets the position outright from StartPosition, so shifts made by others are overwritten, unlike
// in StepTowards. At 0.25 the object is a quarter of the way along and 0.75 of Amplitude out along
// the normal. Both the target point and the normal are taken anew, so the arc bends along with a
// moving target.
void AMoveToTransformParabolaHelper::SetCurrentPos(float value) {
    const Vector3 targetPoint = TargetPoint();
    const Vector3 normal = CalculateNormal(targetPoint);
    if (Transform) {
        const Vector3 from = Transform->Position();
        const Vector3 to = StartPosition + (targetPoint - StartPosition) * Math::Clamp01(value) +
                           normal * Amplitude * GetParabolaParam(value);
        Transform->SetPosition(to);
        // Faces along the step just made. A step of almost no length gives no direction to look
        // in, so the old rotation stays.
        if (Rotate && !Approximately(from, to)) Transform->SetRotation(LookRotation(to - from));
    }
    CurrentPos = value;
}

// The normal is not normalized, so its length scales the arc: length 2 with an amplitude of 3
// peaks 6 units out.
MoveToTransformParabolaWithNormalHelper::MoveToTransformParabolaWithNormalHelper(SceneObject& transform,
                                                                                 SceneObject& target,
                                                                                 TargetModifier targetMod,
                                                                                 float amplitude, bool rotate,
                                                                                 Vector3 normalVector)
    : AMoveToTransformParabolaHelper(transform, target, std::move(targetMod), amplitude, rotate),
      _normalVector(normalVector) {}

// The order of the cross product decides the side: a way along +x with forward +z bulges towards
// -y. A negative amplitude flips it.
Vector3 MoveToTransformParabolaHelper::CalculateNormal(Vector3 targetPoint) {
    return Normalized(Cross(targetPoint - StartPosition, _forwardVector));
}

Tween& TweenBlendablePunchPosition(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The setter and the completion callback share this one helper, so the reset knows the last
    // value that was applied.
    const auto helper = std::make_shared<BlendableTweenWorldPositionHelper>(object, punch);
    return WithResetAtEnd(BlendablePunch(object, helper, duration, vibrato, elasticity), object, helper);
}

Tween& TweenBlendablePunchLocalPosition(SceneObject& object, Vector3 punch, float duration, int vibrato,
                                        float elasticity) {
    const auto helper = std::make_shared<BlendableTweenLocalPositionHelper>(object, punch);
    return WithResetAtEnd(BlendablePunch(object, helper, duration, vibrato, elasticity), object, helper);
}

Tween& TweenBlendablePunchScale(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    return BlendablePunch(object, std::make_shared<BlendablePunchScaleHelper>(object, punch), duration, vibrato,
                          elasticity);
}

// `strength` serves as the helper's PunchVector. Since SetValue reads only x, any sideways part of
// the shake is dropped and the motion stays on that line.
Tween& TweenBlendableShakeLocalPosition(SceneObject& object, float duration, Vector3 strength, int vibrato,
                                        float randomness, bool fadeOut) {
    const auto helper = std::make_shared<BlendableTweenLocalPositionHelper>(object, strength);
    Tween& shake = Tweens::Shake(&object, Vectors::RIGHT, duration, {vibrato, randomness, fadeOut},
                                 [helper](Vector3 value) { helper->SetValue(value); });
    return WithResetAtEnd(shake, object, helper);
}

Tween& TweenMove(SceneObject& object, SceneObject& target, float duration, TargetModifier modifier) {
    if (!modifier) return MoveTween(object, duration, std::make_shared<MoveToTransformHelper>(object, target));
    return MoveTween(object, duration,
                     std::make_shared<MoveToTransformOffsetHelper>(object, target, std::move(modifier)));
}

// The helper, and with it the start of the arc, is made at this call. If the object moves before
// the first step, that step puts it back on the arc from the old start.
Tween& TweenMoveParabola(SceneObject& object, SceneObject& target, Vector3 forward, float amplitude, float duration,
                         bool rotate, TargetModifier modifier) {
    return MoveTween(object, duration,
                     std::make_shared<MoveToTransformParabolaHelper>(object, target, std::move(modifier), amplitude,
                                                                     rotate, forward));
}

Tween& TweenMoveParabolaWithNormal(SceneObject& object, SceneObject& target, Vector3 normal, float amplitude,
                                   float duration, bool rotate, TargetModifier modifier) {
    return MoveTween(object, duration,
                     std::make_shared<MoveToTransformParabolaWithNormalHelper>(object, target, std::move(modifier),
                                                                               amplitude, rotate, normal));
}

// With a duration of 1, time 0.25 gives rising 0.5 and a result of 0.75; time 0.75 gives falling
// 0.5 and 0.75 again. The halves meet at 1. The switch compares the raw time with 0.5, which ties
// the curve to one second.
const Tween::CustomEase& ParabolaEase() {
    static const Tween::CustomEase ease = [](float time, float duration) {
        const float rising = 2 * time / duration;
        const float falling = 2 * (time - 0.5f) / duration;
        return time < 0.5f ? -(rising * (rising - 2)) : 1 - falling * falling;
    };
    return ease;
}

Tween& TweenText(TextField& field, std::string_view end, float duration, bool richText, ScrambleMode scramble,
                 std::string_view scrambleCharacters) {
    // Filled by the callback passed last to Progress, so the old text is read when that runs and
    // not at this call. Both lambdas hold the same vector through the pointer.
    const auto from = std::make_shared<std::vector<std::string>>();
    // Copies the letters out of the string views, which may not outlive this call.
    const std::vector<std::string> to = Letters(end, richText);
    const std::vector<std::string> noise = Letters(ScrambleAlphabet(scramble, scrambleCharacters), false);
    const auto type = [=, &field](float progress) {
        // Counts over the longer text, so that leftover old letters are cleared too. From 6
        // letters to 4, half way gives 3 new letters followed by the old letters 4 to 6. The clamp
        // keeps an overshooting ease from producing an invalid count.
        const size_t reached = Tweens::Blend<size_t>(0, std::max(from->size(), to.size()), Math::Clamp01(progress));
        std::string text;
        for (size_t i = 0; i < std::min(reached, to.size()); ++i) text += to[i];
        // With noise the text has its final number of letters from the start, and the unreached
        // ones are drawn afresh at each step. Without it the tail of the old text shows.
        for (size_t i = reached; i < (noise.empty() ? from->size() : to.size()); ++i) {
            text += noise.empty() ? (*from)[i] : noise[Engine::Random::Cosmetic().Index(noise.size())];
        }
        field.SetText(text);
    };
    return Tweens::Progress(&field, duration, type, [=, &field] { *from = Letters(field.GetText(), richText); });
}

Tween& TweenSizeDeltaX(RectTransform& rect, float end, float duration, bool snapping) {
    return TweenSizeDelta(rect, HORIZONTAL, end, duration, snapping);
}

Tween& TweenSizeDeltaY(RectTransform& rect, float end, float duration, bool snapping) {
    return TweenSizeDelta(rect, VERTICAL, end, duration, snapping);
}

}  // namespace TweenExtensionMethods
}  // namespace ExtensionMethods

inline namespace ExtensionMethods {
namespace CanvasGroupExtensions {

void SetVisible(CanvasGroup& group, bool visible) {
    // A fade still running would go on writing alpha over the value set below.
    Tweens::Kill(&group);
    SetTakesInput(group, visible);
    group.SetAlpha(visible ? 1 : 0);
}

// Input follows `visible` immediately, so a group that is fading out stops taking input while it
// can still be seen.
void SetVisible(CanvasGroup& group, bool visible, float alphaFadeDuration, Ease alphaFadeEase) {
    Tweens::Kill(&group);
    SetTakesInput(group, visible);
    Fade(group, visible, alphaFadeDuration, alphaFadeEase);
}

// Unlike SetVisible this kills nothing and hands the tween back, so the caller decides what
// becomes of other tweens on the group.
Tween& TweenVisible(CanvasGroup& group, bool visible, float alphaFadeDuration, Ease alphaFadeEase) {
    return Fade(group, visible, alphaFadeDuration, alphaFadeEase).OnStart(&group, [=, &group] {
        SetTakesInput(group, visible);
    });
}

}  // namespace CanvasGroupExtensions
}  // namespace ExtensionMethods

}  // namespace Korrin
