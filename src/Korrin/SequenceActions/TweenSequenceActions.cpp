/*
 * Provides actions that change something over time, either by standing for an engine tween or by
 * blending with their own progress. A tween action holds its tween weakly, and the tween's
 * callback, an early Complete and a vanished tween all lead to HandleTweenCompletedInternal, which
 * does nothing once the action has completed. A blend reads its start in Play, moves on in Advance
 * and puts its end value in place in SetAsComplete.
 */
#include "Korrin/SequenceActions/TweenSequenceActions.h"

#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Graphic.h"

namespace Korrin {

void ATweenSequenceAction::Play() {
    if (!IsCompleted()) {
        // A tween that is still there, as after a pause, is played on; only an action without one
        // is asked to make it.
        if (!_tween) PrepareTween();
        if (!_tween) return PlayWithoutTween();
        // The scale is set here because OnTimeScaleChanged has no effect while there is no tween,
        // so earlier changes would be lost.
        _tween->SetTimeScale(TimeScale()).Play();
    }
    ASequenceAction::Play();
}

void ATweenSequenceAction::Pause() {
    if (_tween) _tween->Pause();
    ASequenceAction::Pause();
}

void ATweenSequenceAction::Complete(bool withCallbacks) {
    if (IsCompleted()) return;
    WarnIfDisposed();
    // An action completed before its turn may not have made its tween yet. Making it now lets the
    // tween's end state and callbacks still happen.
    if (!_tween && !IsPlaying() && IsActive()) PrepareTween();
    // Emptied before the tween completes, so the callback from InitTween no longer recognises its
    // tween and stays quiet. The action then completes once, below, after the tween has been
    // completed and killed.
    if (Tween* tween = std::exchange(_tween, nullptr).Get()) {
        tween->Complete(withCallbacks);
        tween->Kill();
    }
    HandleTweenCompletedInternal();
}

void ATweenSequenceAction::Kill(bool complete) {
    // A tween that is killed complete runs its completion first, so the action completes before it hears of the kill.
    // Without a tween, completing is left to Complete, which the base calls.
    if (IsActive() && _tween) complete ? Complete(true) : DisposeActionOnReset();
    ASequenceAction::Kill(complete);
}

void ATweenSequenceAction::InitTween(Tween& tween) {
    _tween = &tween;
    tween.Pause().OnComplete(this, [this, &tween] {
        // Ignores a tween that this action has since dropped or replaced, whose late end must not
        // complete the current run.
        if (_tween == &tween) HandleTweenCompletedInternal();
    });
}

void ATweenSequenceAction::DisposeActionOnReset() {
    if (Tween* tween = std::exchange(_tween, nullptr).Get()) tween->Kill();
}

void ATweenSequenceAction::Advance(float) {
    // The engine moves the tween, so the delta time is not used; all that is left to do here is
    // notice that the tween has gone.
    if (EnsurePlaying() && !_tween) HandleTweenCompletedInternal();
}

void ATweenSequenceAction::PlayWithoutTween() {
    // It stays active until it is disposed of, as any completed action is by its container, which then tells the
    // disposal listeners. Marked inactive here, it would leave its container with nobody told.
    HandleTweenCompletedInternal();
    ASequenceAction::Play();
}

void ATweenSequenceAction::OnTimeScaleChanged() {
    if (_tween) _tween->SetTimeScale(TimeScale());
}

void ATweenSequenceAction::HandleTweenCompletedInternal() {
    if (IsCompleted()) return;
    ForgetTween();
    HandleTweenCompleted();
    SetAsComplete();
}

TweenSequenceAction::TweenSequenceAction(Tween& tween, float delay) {
    InitTween(tween);
    SetDelay(delay);
}

void TweenSequenceAction::Update(float parentDeltaTime) {
    if (!IsPlaying()) return ATweenSequenceAction::Update(parentDeltaTime);
    if (!HasTween()) HandleTweenCompletedInternal();
}

bool TweenSequenceAction::Reset(Tween& tween, float delay, bool completeActiveTween, bool withCallbacks) {
    // The reset must come before InitTween, or DisposeActionOnReset could find the new tween in
    // place and kill it.
    const bool wasDisposed = Reset(delay, completeActiveTween, withCallbacks);
    InitTween(tween);
    return wasDisposed;
}

void CustomTweenSequenceAction::PrepareTween() {
    // Null leaves the action without a tween: Play then goes to PlayWithoutTween, and Complete
    // goes straight to the end.
    if (Tween* tween = TryGetAnimation()) InitTween(*tween);
}

void CustomTweenSequenceAction::HandleActionCompletedInternal() {
    if (IsCompleted()) return;
    ForgetTween();
    HandleActionCompleted();
    SetAsComplete();
}

void ABlendSequenceAction::Play() {
    ASequenceAction::Play();
    ReadStart();
}

bool ABlendSequenceAction::Reset(float delay, bool completeActiveTween, bool withCallbacks) {
    // A colour blend starts again from the beginning too: one that kept its progress would end in its first update.
    _progress = 0;
    return ASequenceAction::Reset(delay, completeActiveTween, withCallbacks);
}

void ABlendSequenceAction::Advance(float deltaTime) {
    if (!EnsurePlaying()) return;
    // With a duration of 2, an update of 0.5 adds 0.25. A duration of zero or less ends the blend
    // in its first update, without a division by zero.
    _progress = _duration > 0 ? std::min(1.0f, _progress + deltaTime / _duration) : 1;
    Show(_progress);
    if (_progress >= 1) SetAsComplete();
}

void ABlendSequenceAction::SetAsComplete() {
    // The end value is set before the base marks completion, so whatever follows from completing
    // finds it in place.
    ShowEnd();
    ASequenceAction::SetAsComplete();
}

FloatTweenSequenceAction::FloatTweenSequenceAction(Action<float> setter, Delegate<float()> getter, float targetValue,
                                                   float duration, Ease ease)
    : ABlendSequenceAction(duration),
      TargetValue(targetValue),
      _setter(std::move(setter)),
      _getter(std::move(getter)),
      _ease(ease) {}

void FloatTweenSequenceAction::Show(float progress) {
    // Some easings leave the range from 0 to 1 on the way; an eased 1.1 is passed on as 1.
    // TargetValue is read at each step, so changing it in mid-run redirects the blend.
    _setter(Tweens::Blend(_startingValue, TargetValue, std::clamp(EvaluateEase(_ease, progress), 0.0f, 1.0f)));
}

GraphicColorSequenceAction::GraphicColorSequenceAction(Graphic& graphic, Color targetColor, float duration,
                                                       bool disableOnComplete)
    : ABlendSequenceAction(duration),
      _graphic(&graphic),
      _targetColor(targetColor),
      _disableOnComplete(disableOnComplete) {}

void GraphicColorSequenceAction::ReadStart() {
    if (_graphic) _startingColor = _graphic->GetColor();
}

void GraphicColorSequenceAction::Show(float progress) {
    // If the graphic has been destroyed, the steps do nothing, but progress still runs to its end,
    // so a sequence waiting on this action is not held up for good.
    if (_graphic) _graphic->SetColor(Tweens::Blend(_startingColor, _targetColor, progress));
}

void GraphicColorSequenceAction::ShowEnd() {
    Show(1);
    // Comes after the last colour, so a graphic that is enabled again later already has its target
    // colour.
    if (_graphic && _disableOnComplete) _graphic->SetEnabled(false);
}

}  // namespace Korrin
