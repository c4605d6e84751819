#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"
#include "Engine/Signals/ListenerList.h"
#include "Engine/Tweens/Ease.h"
#include "Korrin/Prelude.h"

namespace Korrin {

class ABaseDeltaProgressBarView;
class ABasicProgressBarDisplay;
class FloatTweenSequenceAction;
class TweenSequenceAction;

/// A bar: the progress that it is heading for, and the one that it shows.
class AProgressBarController : public Component {
    REFLECTED(AProgressBarController);

public:
    virtual float Progress() const { return _progress; }
    /// Animated, by a bar that animates.
    virtual void SetProgress(float progress);
    /// For the authoring tools: the same as SetProgress.
    void SetProgressInEditor(float value) { SetProgress(value); }
    /// Shows it at once, and ends any animation.
    virtual void JumpToProgress(float progress) { SetProgress(progress); }
    virtual float DisplayedProgress() const { return _progress; }
    /// The picture of a plain bar is its progress, so showing a value sets it.
    virtual void SetDisplayedProgress(float progress) { SetProgress(progress); }
    virtual void SetFIllColor(Color color) = 0;

    bool Constrain = true;
    Vector2 Range{0, 1};
    ListenerList<AProgressBarController&> OnChangeEvent;

protected:
    float Constrained(float progress) const;
    /// Only stores it, within the range.
    virtual void StoreProgress(float progress) { _progress = Constrained(progress); }
    /// `delta` is the change that was asked for, before any clamping.
    virtual void ProgressChanged(float delta) { OnChangeEvent(*this); }
    void OnWake() override { JumpToProgress(_progress); }

private:
    float _progress = 1;
};

/// Shows every change at once.
class BasicProgressBarController : public AProgressBarController {
    REFLECTED(BasicProgressBarController);

public:
    void SetFIllColor(Color color) override;

protected:
    void ProgressChanged(float delta) override { ShowFill(Progress()); }
    void ShowFill(float fill);

private:
    Weak<ABasicProgressBarDisplay> _ProgressBarDisplay;
};

/// Glides to its progress, also while the game is stopped; only its delay is game time.
class AnimatedProgressBarController : public BasicProgressBarController {
    REFLECTED(AnimatedProgressBarController);

public:
    void JumpToProgress(float progress) override;
    float DisplayedProgress() const override { return _displayedProgress; }
    void SetDisplayedProgress(float progress) override;

    float Duration = 1;
    float Delay = 0;
    Engine::Ease Ease = Engine::Ease::OutQuad;

protected:
    void ProgressChanged(float delta) override;

private:
    float _displayedProgress = 0;
    Ref<TweenSequenceAction> _sequenceAction;
};

/// Shows a change as a stretch of its own, which closes after a moment of game time.
class DeltaProgressBarController : public AProgressBarController {
    REFLECTED(DeltaProgressBarController);

public:
    void JumpToProgress(float progress) override;
    float DisplayedProgress() const override { return _displayedProgress; }
    /// Moves the fill that is catching up; a value already shown changes nothing.
    void SetDisplayedProgress(float progress) override;
    void SetFIllColor(Color color) override;
    void SetDeltaFIllColor(Color color);

    virtual float StaticProgress() const { return Progress(); }
    /// Leaves the difference standing, as a preview of what an upgrade would bring.
    virtual void SetStaticProgress(float progress);
    bool Animate() const { return _animate; }
    void SetAnimate(bool animate);
    void SetProgressFromTo(float from, float to);
    void SetProgressFromToDelta(float from, float delta) { SetProgressFromTo(from, from + delta); }
    // The same two, under the names that older callers use.
    void SetProgressChange(float current, float newProgress) { SetProgressFromTo(current, newProgress); }
    void SetProgressDelta(float current, float delta) { SetProgressFromToDelta(current, delta); }

    float Duration = 1;
    float Delay = 0.2f;
    float MinimumDeltaAnimation = 0.01f;
    Engine::Ease Ease = Engine::Ease::OutQuad;
    Weak<ABaseDeltaProgressBarView> ProgressBarView;

protected:
    void ProgressChanged(float delta) override;
    /// Only stores it, within the range: the fills follow on the next change.
    virtual void StoreDisplayedProgress(float progress) { _displayedProgress = Constrained(progress); }

private:
    void FollowSmallChange();
    void StartAnimation();
    void StartFloatAction();
    void EndAnimation();

    bool _DoNotUseTween = false;  ///< Makes no tween for each change, which suits a bar that changes all the time.
    bool _animate = true;

    float _displayedProgress = 0;
    Ref<TweenSequenceAction> _sequenceAction;
    Ref<FloatTweenSequenceAction> _floatSequenceAction;
};

}  // namespace Korrin
