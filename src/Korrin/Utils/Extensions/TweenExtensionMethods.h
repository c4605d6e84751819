#pragma once

#include <functional>

#include "Engine/Tweens/Tweens.h"
#include "Korrin/Prelude.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class TextField;
}  // namespace Engine

namespace Korrin {

/// What stands in for the letters that a text tween has not reached yet.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

/// Tweens beyond the engine's own. Each belongs to the object that it changes.
inline namespace ExtensionMethods {
namespace TweenExtensionMethods {

/// The point to reach, given the target; asked at every step.
using TargetModifier = std::function<Vector3(SceneObject&)>;

// These write only differences, so they add up with each other and with whatever else shifts the object.
Tween& TweenBlendablePunchPosition(SceneObject& object, Vector3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1);
Tween& TweenBlendablePunchLocalPosition(SceneObject& object, Vector3 punch, float duration, int vibrato = 10,
                                        float elasticity = 1);
Tween& TweenBlendablePunchScale(SceneObject& object, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);
/// To and fro along `strength`.
Tween& TweenBlendableShakeLocalPosition(SceneObject& object, float duration, Vector3 strength, int vibrato = 10,
                                        float randomness = 90, bool fadeOut = true);

// These follow a moving target. If it is destroyed, they end where it was last seen.
Tween& TweenMove(SceneObject& object, SceneObject& target, float duration, TargetModifier modifier = {});
/// The arc bulges at right angles to both the way and `forward`.
Tween& TweenMoveParabola(SceneObject& object, SceneObject& target, Vector3 forward, float amplitude, float duration,
                         bool rotate = false, TargetModifier modifier = {});
Tween& TweenMoveParabolaWithNormal(SceneObject& object, SceneObject& target, Vector3 normal, float amplitude,
                                   float duration, bool rotate = false, TargetModifier modifier = {});

/// Up and down again, for Tween::SetEase on a tween of one second.
float ParabolaEase(float time, float duration);

/// Types `end` over the field's text. With `richText` a tag appears whole and takes no time.
Tween& TweenText(TextField& field, std::string_view end, float duration, bool richText = true,
                 ScrambleMode scramble = ScrambleMode::None, std::string_view scrambleCharacters = {});
/// `snapping` keeps to whole numbers.
Tween& TweenSizeDeltaX(RectTransform& rect, float end, float duration, bool snapping = false);
Tween& TweenSizeDeltaY(RectTransform& rect, float end, float duration, bool snapping = false);

}  // namespace TweenExtensionMethods
}  // namespace ExtensionMethods

/// Shows and hides a group, and switches its input to match.
inline namespace ExtensionMethods {
namespace CanvasGroupExtensions {

// Both kill the group's running tweens, and switch its input at once.
void SetVisible(CanvasGroup& group, bool visible);
void SetVisible(CanvasGroup& group, bool visible, float alphaFadeDuration, Ease alphaFadeEase = Ease::InOutCubic);
/// Switches the input when the fade starts.
Tween& TweenVisible(CanvasGroup& group, bool visible, float alphaFadeDuration, Ease alphaFadeEase = Ease::InOutCubic);

}  // namespace CanvasGroupExtensions
}  // namespace ExtensionMethods

}  // namespace Korrin
