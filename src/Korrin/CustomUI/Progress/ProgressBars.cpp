/*
 * Keeps for each bar the progress it is heading for, and turns every change of it into something
 * shown. SetProgress stores the value and then calls ProgressChanged, where the kinds of bar
 * differ: one shows it at once, one glides its single fill, and one sets its main fill at once
 * while a second fill catches up. The two animating bars keep a displayed value beside the stored
 * one, and tween steps write it through SetDisplayedProgress. A new change starts from what is
 * displayed, so a glide that is interrupted goes on from where it stood.
 */
#include "Korrin/CustomUI/Progress/ProgressBars.h"

#include <cmath>
#include <utility>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CustomUI/Progress/ProgressBarViews.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Korrin/SequenceActions/TweenSequenceActions.h"

namespace Korrin {

REFLECT(AProgressBarController, Component) {
    FIELD(_progress).Alias("_Progress");
    FIELD(Constrain);
    FIELD(Range);
}

REFLECT(BasicProgressBarController, AProgressBarController) {
    FIELD(_ProgressBarDisplay).Alias("_ProgressBarView");
}

REFLECT(AnimatedProgressBarController, BasicProgressBarController) {
    FIELD(Duration);
    FIELD(Delay);
    FIELD(Ease);
}

REFLECT(DeltaProgressBarController, AProgressBarController) {
    // Required, since the methods below call the view without a null check.
    FIELD(ProgressBarView).Alias("_ProgressBarView").Required();
    FIELD(Duration);
    FIELD(Delay);
    FIELD(MinimumDeltaAnimation);
    FIELD(Ease);
    FIELD(_DoNotUseTween);
    FIELD(_animate).Alias("_Animate");
}

namespace {

/// False when there is no sequencer.
bool Run(const Ref<ASequenceAction>& action) {
    const Weak<IGlobalSequencer> sequencer = AGame::TryGetService<IGlobalSequencer>();
    if (sequencer) sequencer->AddSingleImmediate(action);
    return static_cast<bool>(sequencer);
}

/// A bar has one action, however often it changes.
bool Run(Ref<TweenSequenceAction>& action, Tween& tween, float delay) {
    if (!action) action = New<TweenSequenceAction>();
    action->Reset(tween, delay);
    return Run(action);
}

// Takes a null or finished action too, so callers need not know whether an animation was ever
// started.
void Stop(ASequenceAction* action) {
    if (action && action->IsActive()) action->Kill();
}

}  // namespace

void AProgressBarController::SetProgress(float progress) {
    // Taken before the store overwrites the old value. With the range 0 to 1, going from 0.9 to
    // 1.5 gives a delta of 0.6, though the stored value moves by only 0.1.
    const float delta = progress - _progress;
    StoreProgress(progress);
    ProgressChanged(delta);
}

float AProgressBarController::Constrained(float progress) const {
    return Constrain ? Math::Clamp(progress, Range.x, Range.y) : progress;
}

void BasicProgressBarController::SetFIllColor(Color color) {
    if (_ProgressBarDisplay) _ProgressBarDisplay->SetFillColor(color);
}

// The event is raised even without a display, so listeners can follow a bar that draws nothing
// itself.
void BasicProgressBarController::ShowFill(float fill) {
    if (_ProgressBarDisplay) _ProgressBarDisplay->SetFill(fill);
    OnChangeEvent(*this);
}

void AnimatedProgressBarController::JumpToProgress(float progress) {
    Stop(_sequenceAction.Get());
    StoreProgress(progress);
    // It shows what it stores: a jump past the range would otherwise glide back from beyond the bar's end.
    _displayedProgress = Progress();
    // Calls the base version by name: the override below would find the value already displayed
    // and return without drawing the fill.
    BasicProgressBarController::ProgressChanged(0);
}

// Listeners hear of the change once here, with the new target, and again at each step of the glide
// through ShowFill.
void AnimatedProgressBarController::ProgressChanged(float) {
    if (_displayedProgress == Progress()) {
        // Already shown; a glide still heading for an earlier value would carry the bar away from it.
        Stop(_sequenceAction.Get());
    } else {
        Tween& tween = Tweens::Value(this, _displayedProgress, Progress(), Duration,
                                     [this](float shown) { SetDisplayedProgress(shown); });
        // Made here rather than in Run so that it gets its ID; Run then finds it present and only
        // resets it.
        if (!_sequenceAction) {
            _sequenceAction = New<TweenSequenceAction>();
            _sequenceAction->SetStringID("AnimProgress");
        }
        if (!Run(_sequenceAction, tween.SetEase(Ease).SetUnscaled(), Delay)) {
            Debug::LogWarningFormat("[{}] ISequencer is not registered in GameManager!", TypeName());
        }
    }
    OnChangeEvent(*this);
}

void AnimatedProgressBarController::SetDisplayedProgress(float progress) {
    _displayedProgress = progress;
    ShowFill(progress);
}

void DeltaProgressBarController::JumpToProgress(float progress) {
    StoreProgress(progress);
    SetDisplayedProgress(progress);
    // SetDisplayedProgress sends the view just the catching-up fill, and nothing when the value is
    // unchanged, so the main fill needs this call.
    ProgressBarView->Setup(Progress(), _displayedProgress);
    EndAnimation();
}

void DeltaProgressBarController::SetFIllColor(Color color) {
    ProgressBarView->SetMainFillColor(color);
}

void DeltaProgressBarController::SetDeltaFIllColor(Color color) {
    ProgressBarView->SetDeltaFillColor(color);
}

void DeltaProgressBarController::SetStaticProgress(float progress) {
    // The field is switched directly, because SetAnimate would start closing the gap as soon as
    // the old value came back.
    const bool animate = std::exchange(_animate, false);
    SetProgress(progress);
    _animate = animate;
}

// Switching on closes a gap that was left standing; switching off freezes the second fill where it
// is.
void DeltaProgressBarController::SetAnimate(bool animate) {
    if (std::exchange(_animate, animate) == animate) return;
    animate ? StartAnimation() : EndAnimation();
}

void DeltaProgressBarController::SetProgressFromTo(float from, float to) {
    // Both ends are stored before ProgressChanged, so the view is set up once with the final pair.
    StoreProgress(to);
    StoreDisplayedProgress(from);
    ProgressChanged(to - from);
}

void DeltaProgressBarController::ProgressChanged(float delta) {
    ProgressBarView->Setup(Progress(), _displayedProgress);
    if (!_animate) {
        EndAnimation();
    } else if (std::abs(delta) < MinimumDeltaAnimation) {
        FollowSmallChange();
    } else {
        StartAnimation();
    }
    OnChangeEvent(*this);
}

void DeltaProgressBarController::SetDisplayedProgress(float progress) {
    if (progress == _displayedProgress) return;
    StoreDisplayedProgress(progress);
    ProgressBarView->SetDeltaProgress(_displayedProgress);
    OnChangeEvent(*this);
}

// A running float action is only given a new target and keeps its course. Otherwise the bar jumps,
// which also ends a tween under way: with the minimum at 0.01, a step from 0.5 to 0.505 is not
// animated.
void DeltaProgressBarController::FollowSmallChange() {
    if (_floatSequenceAction && _floatSequenceAction->IsActive() && !_floatSequenceAction->IsCompleted()) {
        _floatSequenceAction->TargetValue = Progress();
    } else {
        JumpToProgress(Progress());
    }
}

void DeltaProgressBarController::StartAnimation() {
    if (_DoNotUseTween) return StartFloatAction();
    // Measures the gap that is left, not the change asked for. In the range 0 to 1,
    // SetProgressFromTo(1.5, 2) asks for 0.5 but stores 1 twice, so there is nothing to animate.
    if (std::abs(Progress() - _displayedProgress) < MinimumDeltaAnimation) return JumpToProgress(Progress());
    Tween& tween = Tweens::Value(this, _displayedProgress, Progress(), Duration,
                                 [this](float shown) { SetDisplayedProgress(shown); });
    Run(_sequenceAction, tween.SetEase(Ease), Delay);
}

void DeltaProgressBarController::StartFloatAction() {
    // One action serves every change. It works through the setter and getter of the displayed
    // value, and its target can be moved while it runs, as FollowSmallChange does.
    if (!_floatSequenceAction) {
        const Action<float> set{this, &DeltaProgressBarController::SetDisplayedProgress};
        const Delegate<float()> get{this, &DeltaProgressBarController::DisplayedProgress};
        _floatSequenceAction = New<FloatTweenSequenceAction>(set, get, Progress(), Duration, Ease);
    }
    _floatSequenceAction->Reset(Delay);
    _floatSequenceAction->TargetValue = Progress();
    Run(_floatSequenceAction);
}

void DeltaProgressBarController::EndAnimation() {
    // A kill rather than a dispose: a disposed action lets its tween run on and write the bar.
    Stop(_sequenceAction.Get());
    Stop(_floatSequenceAction.Get());
}

}  // namespace Korrin
