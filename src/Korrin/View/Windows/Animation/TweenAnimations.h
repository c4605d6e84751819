#pragma once

#include "Engine/Tweens/AnimationCurve.h"
#include "Korrin/Data/Ranges.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Tween;
}

namespace Korrin {

/// Which of its two eases an animation uses.
enum class WindowAnimationEaseType { Curve, TweenEase };

/// Moves one property of an object from a start value to an end value.
class ATweenAnimation : public Asset {
    REFLECTED(ATweenAnimation);

public:
    /// Shows the start and makes the tween. A `timeScale` of 2 takes twice as long.
    virtual Tween& Animate(SceneObject& target, float timeScale = 1) const { return SetupAnimation(target, timeScale); }
    /// The bare tween from start to end over `duration` seconds, without its ease or delay.
    virtual Tween& GetAnimationTween(SceneObject& target, float duration) const = 0;
    virtual void SetToStartState(SceneObject& target) const = 0;
    virtual void SetToEndState(SceneObject& target) const = 0;
    /// The tween with its ease, clock and delay, once the target shows the start.
    virtual Tween& SetupAnimation(SceneObject& target, float timeScale = 1) const;

    MinMaxPair Duration{0, 1};  ///< The seconds at which it starts and ends.
    float ReverseDelay = 0;     ///< Seconds that it waits when it is played backwards.
    bool TimeScaleIndependent = false;
    WindowAnimationEaseType OpenEaseType = WindowAnimationEaseType::Curve;
    AnimationCurve OpenCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ease OpenEase = Ease::OutQuad;

protected:
    /// What each kind moves, with `progress` already eased (it may leave 0..1).
    virtual void Apply(SceneObject& target, float progress) const = 0;
    /// A tween that drives `Apply` from 0 to 1 over `duration` seconds.
    Tween& ProgressTween(SceneObject& target, float duration) const;
};

using TweenAnimationList = std::vector<Ref<ATweenAnimation>>;

/// An animation between two vectors.
class ATweenTransformAnimation : public ATweenAnimation {
    REFLECTED(ATweenTransformAnimation);

public:
    Vector3 StartState{1};
    Vector3 EndState{0};

    Tween& GetAnimationTween(SceneObject& target, float duration) const override {
        return ProgressTween(target, duration);
    }
    void SetToStartState(SceneObject& target) const override { Apply(target, 0); }
    void SetToEndState(SceneObject& target) const override { Apply(target, 1); }

protected:
    Vector3 At(float progress) const;
};

/// Moves a rectangle relative to its anchors.
class TweenAnchoredPos3DAnimation final : public ATweenTransformAnimation {
    REFLECTED(TweenAnchoredPos3DAnimation);

    void Apply(SceneObject& target, float progress) const override;
};

/// Turns between Euler angles.
class TweenRotateAnimation final : public ATweenTransformAnimation {
    REFLECTED(TweenRotateAnimation);

public:
    /// The shortest way, or through every turn that the angles say.
    enum class Mode { Fast, FastBeyond360 };

    Mode RotateMode = Mode::Fast;

private:
    void Apply(SceneObject& target, float progress) const override;
};

/// Scales.
class TweenScaleAnimation final : public ATweenTransformAnimation {
    REFLECTED(TweenScaleAnimation);

    void Apply(SceneObject& target, float progress) const override { target.SetLocalScale(At(progress)); }
};

/// Moves relative to the parent.
class TweenTranslateAnimation final : public ATweenTransformAnimation {
    REFLECTED(TweenTranslateAnimation);

    void Apply(SceneObject& target, float progress) const override { target.SetLocalPosition(At(progress)); }
};

/// An animation between two opacities.
class ATweenAlphaAnimation : public ATweenAnimation {
    REFLECTED(ATweenAlphaAnimation);

public:
    float StartAlpha = 0;
    float EndAlpha = 1;

    Tween& GetAnimationTween(SceneObject& target, float duration) const override {
        return ProgressTween(target, duration);
    }
    void SetToStartState(SceneObject& target) const override { Apply(target, 0); }
    void SetToEndState(SceneObject& target) const override { Apply(target, 1); }

protected:
    float At(float progress) const;
};

/// Fades a canvas group.
class TweenCanvasGroupAnimation final : public ATweenAlphaAnimation {
    REFLECTED(TweenCanvasGroupAnimation);

    void Apply(SceneObject& target, float progress) const override;
};

/// Fades a graphic.
class TweenGraphicAlphaAnimation final : public ATweenAlphaAnimation {
    REFLECTED(TweenGraphicAlphaAnimation);

    void Apply(SceneObject& target, float progress) const override;
};

/// The animations of a window's three parts.
class TweenWindowAnimationPreset final : public Asset {
    REFLECTED(TweenWindowAnimationPreset);

public:
    TweenAnimationList Content;
    TweenAnimationList Background;
    TweenAnimationList Foreground;
};

}  // namespace Korrin
