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

/// The state of one blendable punch or shake, which its tween's setter drives. The tween moves only x, between about
/// -1 and 1; each step adds `PunchVector` times the change, so any number of these add up with each other.
class ABlendableTweenPositionHelper {
public:
    ABlendableTweenPositionHelper(SceneObject& target, Vector3 punchVector)
        : _target(&target), PunchVector(punchVector) {}
    virtual ~ABlendableTweenPositionHelper() = default;

    void SetValue(Vector3 value);
    /// Takes away exactly what the steps added, wherever the tween's last value ended.
    void ResetToZero();
    virtual void AddPos(Vector3 offset) = 0;

protected:
    Weak<SceneObject> _target;

public:
    Vector3 PunchVector;
    Vector3 CurrentLerpParam;
};

class BlendableTweenWorldPositionHelper final : public ABlendableTweenPositionHelper {
public:
    using ABlendableTweenPositionHelper::ABlendableTweenPositionHelper;

    void AddPos(Vector3 offset) override;
};

class BlendableTweenLocalPositionHelper final : public ABlendableTweenPositionHelper {
public:
    using ABlendableTweenPositionHelper::ABlendableTweenPositionHelper;

    void AddPos(Vector3 offset) override;
};

/// The same steps, on the local scale; a scale punch has nothing to take away at the end.
class BlendablePunchScaleHelper final {
public:
    BlendablePunchScaleHelper(SceneObject& target, Vector3 punchVector) : _target(&target), PunchVector(punchVector) {}

    void SetValue(Vector3 value);

private:
    Weak<SceneObject> _target;

public:
    Vector3 PunchVector;
    Vector3 CurrentLerpParam;
};

/// Drives a move towards a target that may itself move, on a tween of CurrentPos from 0 to 1. If the target is
/// destroyed, the move ends where it was last seen.
class MoveToTransformHelper {
public:
    MoveToTransformHelper(SceneObject& transform, SceneObject& target) : Transform(&transform), Target(&target) {
        _lastSeen = target.Position();
    }
    virtual ~MoveToTransformHelper() = default;

    /// Covers the share of the remaining way that the step from CurrentPos to `value` stands for.
    virtual void SetCurrentPos(float value);
    float GetCurrentPos() const { return CurrentPos; }

    Weak<SceneObject> Transform;
    Weak<SceneObject> Target;
    float CurrentPos = 0;

protected:
    /// Where the target stands, or stood when last seen.
    Vector3 TargetPosition();
    void StepTowards(Vector3 targetPoint, float value);

    Vector3 _lastSeen;
};

/// Heads for the point that TargetMod gives for the target, when there is one.
class MoveToTransformOffsetHelper : public MoveToTransformHelper {
public:
    MoveToTransformOffsetHelper(SceneObject& transform, SceneObject& target, TargetModifier targetMod)
        : MoveToTransformHelper(transform, target), TargetMod(std::move(targetMod)) {}

    void SetCurrentPos(float value) override;

    TargetModifier TargetMod;

protected:
    /// TargetMod's point for the target, or the target's position without one.
    Vector3 TargetPoint();
};

/// An arc from where the transform stood when the helper was made: the straight way, plus the normal times
/// Amplitude times GetParabolaParam, which is 0 at both ends and 1 half way.
class AMoveToTransformParabolaHelper : public MoveToTransformOffsetHelper {
public:
    AMoveToTransformParabolaHelper(SceneObject& transform, SceneObject& target, TargetModifier targetMod,
                                   float amplitude, bool rotate)
        : MoveToTransformOffsetHelper(transform, target, std::move(targetMod)),
          Amplitude(amplitude),
          Rotate(rotate),
          StartPosition(transform.Position()) {}

    void SetCurrentPos(float value) override;
    static float GetParabolaParam(float param) { return 1 - (2 * param - 1) * (2 * param - 1); }

    float Amplitude;
    bool Rotate;
    Vector3 StartPosition;

    virtual Vector3 CalculateNormal(Vector3 targetPoint) = 0;
};

/// Bulges at right angles to both the way and the forward vector; straight when they are parallel.
class MoveToTransformParabolaHelper final : public AMoveToTransformParabolaHelper {
public:
    MoveToTransformParabolaHelper(SceneObject& transform, SceneObject& target, TargetModifier targetMod,
                                  float amplitude, bool rotate, Vector3 forwardVector)
        : AMoveToTransformParabolaHelper(transform, target, std::move(targetMod), amplitude, rotate),
          _forwardVector(forwardVector) {}

    Vector3 CalculateNormal(Vector3 targetPoint) override;

private:
    Vector3 _forwardVector;
};

/// Bulges along the given vector, as it is given.
class MoveToTransformParabolaWithNormalHelper final : public AMoveToTransformParabolaHelper {
public:
    MoveToTransformParabolaWithNormalHelper(SceneObject& transform, SceneObject& target, TargetModifier targetMod,
                                            float amplitude, bool rotate, Vector3 normalVector);

    Vector3 CalculateNormal(Vector3) override { return _normalVector; }

private:
    Vector3 _normalVector;
};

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

/// Up and down again, for Tween::SetEase on a tween of one second: 0 at both ends and 1 half way. The same function
/// object on every call.
const Tween::CustomEase& ParabolaEase();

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
