/*
 * Moves window objects between the start and end states of tween animations, on up to three
 * targets for the presets controller and on one for a segment. Both pair animations with targets
 * in a BoundAnimations, which either applies a state directly or builds one sequence that plays
 * forwards or backwards. The running sequence is held weakly, so finishing one that has gone does
 * nothing. The coroutine that awaits the sequence sets the final state afterwards.
 */
#include "Korrin/View/Windows/Animation/WindowAnimationPresetsController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/SequenceTween.h"
#include "Engine/Tweens/Tweens.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(WindowAnimationPresetsController, AWindowAnimationController) {
    type.With(Obsolete("Use WindowTweenAnimationController instead."));
    FIELD(_OpenAnimationFramesDelay);
    FIELD(Content);
    FIELD(Background);
    FIELD(Foreground);
    FIELD(OpenAnimationPreset);
    FIELD(FlipOpenAnimation);
    FIELD(CloseAnimationPreset);
    FIELD(FlipCloseAnimation);
    FIELD(TimeScale);
}

REFLECT(AWindowTweenSegment, AWindowAnimationSegment) {
    FIELD(_AnimationTarget).Alias("AnimationTarget");  // The one-animation segment's own spelling.
}

REFLECT(WindowTweenSegment, AWindowTweenSegment) {
    FIELD(_TweenAnimation).Alias("TweenAnimation");
}

REFLECT(WindowTweenSegments, AWindowTweenSegment) {
    FIELD(_TweenAnimations);
}

using enum WindowAnimationState;

namespace {

/// Jumps to where the sequence is heading.
void Finish(const Weak<Tween>& running, bool backwards) {
    Tween* sequence = running.Get();
    if (!sequence) return;
    // A sequence playing backwards is heading for position 0, so completing it would show the
    // wrong end.
    backwards ? sequence->Goto(0) : sequence->Complete(true);
    sequence->Kill();
}

}  // namespace

// The pairs hold raw pointers, so a BoundAnimations must not be used after its targets or
// animations are gone. The callers here build one and use it before they wait.
void BoundAnimations::Add(const Weak<SceneObject>& target, const TweenAnimationList& animations) {
    for (const Ref<ATweenAnimation>& animation : animations) {
        if (target && animation) _items.emplace_back(animation.Get(), target.Get());
    }
}

void BoundAnimations::SetToState(bool end) const {
    for (const auto& [animation, target] : _items)
        end ? animation->SetToEndState(*target) : animation->SetToStartState(*target);
}

// Everything is inserted at 0, and a ReverseDelay becomes an interval after its tween, which
// backwards comes before it. Take tweens of 1 s and 0.5 s, the second with a ReverseDelay of 0.2:
// the sequence is 1 s long and the second item fills 0 to 0.7. Backwards, that item is reached
// after 0.3 s, pauses until 0.5 s and then moves until 1 s.
Tween& BoundAnimations::Play(const Object& owner, bool backwards, float timeScale) const {
    SequenceTween& sequence = Tweens::Sequence(&owner);
    for (const auto& [animation, target] : _items) {
        Tween& tween = animation->Animate(*target, timeScale);
        const bool pauses = backwards && animation->ReverseDelay > 0;
        sequence.Insert(
            0, pauses ? Tweens::Sequence(target).Append(tween).AppendInterval(animation->ReverseDelay) : tween);
    }
    sequence.SetUnscaled();
    if (!backwards || sequence.Duration() <= 0) return sequence;
    // Playing backwards has to begin at the end. Auto-kill is off meanwhile, or completing would
    // dispose of the sequence before it could be reversed; it is turned on again so that the
    // sequence goes away when it reaches its start.
    sequence.SetAutoKill(false).Complete();
    return sequence.PlayBackwards().SetAutoKill(true);
}

bool WindowAnimationPresetsController::Expect(const Ref<TweenWindowAnimationPreset>& preset) const {
    if (!preset) Debug::LogWarning("[WindowAnimationPresetsController] AnimationPreset is null!", this);
    return static_cast<bool>(preset);
}

BoundAnimations WindowAnimationPresetsController::Bind(const TweenWindowAnimationPreset& preset) const {
    BoundAnimations animations;
    animations.Add(Content, preset.Content);
    animations.Add(Background, preset.Background);
    animations.Add(Foreground, preset.Foreground);
    return animations;
}

void WindowAnimationPresetsController::SetToOpenedState() {
    if (!Expect(OpenAnimationPreset)) return;
    // A flipped opening runs from the preset's end to its start, so the opened look is then the
    // preset's start state.
    Bind(*OpenAnimationPreset).SetToState(!FlipOpenAnimation);
    _state = Opened;
}

// Needs the opening preset even when a closing one is set; without it, neither the objects nor
// _state change. With both presets unflipped, each is put to its start state: for the closing that
// is the opened look, for the opening the closed one.
void WindowAnimationPresetsController::SetToClosedState() {
    if (!Expect(OpenAnimationPreset)) return;
    // First restore what only the closing changes; the opening's start wins.
    if (CloseAnimationPreset) Bind(*CloseAnimationPreset).SetToState(FlipCloseAnimation);
    Bind(*OpenAnimationPreset).SetToState(FlipOpenAnimation);
    _state = Closed;
}

Task<> WindowAnimationPresetsController::Play(const TweenWindowAnimationPreset& preset, bool backwards) {
    // The direction is stored because _state cannot tell it: with FlipOpenAnimation, an opening
    // runs backwards too. FinishAnimation needs it to pick the right end.
    _backwards = backwards;
    _currentSequence = &Bind(preset).Play(*this, backwards, TimeScale);
    return _currentSequence->Ended();
}

Task<bool> WindowAnimationPresetsController::AnimateOpen() {
    if (!Expect(OpenAnimationPreset)) co_return false;
    SetToClosedState();
    _state = Opening;
    if (co_await DelayOpening(_OpenAnimationFramesDelay)) co_await Play(*OpenAnimationPreset, FlipOpenAnimation);
    _state = Opened;
    co_return true;
}

Task<bool> WindowAnimationPresetsController::AnimateClose() {
    // The local reference keeps the preset in use even if the fields are reassigned during the
    // wait.
    const Ref<TweenWindowAnimationPreset> preset = CloseAnimationPreset ? CloseAnimationPreset : OpenAnimationPreset;
    if (!Expect(preset)) co_return false;
    _state = Closing;
    // Without a closing preset the direction is the opposite of the opening's: an unflipped
    // opening is played backwards, a flipped one forwards.
    co_await Play(*preset, CloseAnimationPreset ? FlipCloseAnimation : !FlipOpenAnimation);
    _state = Closed;
    co_return true;
}

void WindowAnimationPresetsController::FinishAnimation() {
    if (IsAnimating() && !CutDelayShort()) Finish(_currentSequence, _backwards);
}

std::optional<BoundAnimations> AWindowTweenSegment::Bind() const {
    const TweenAnimationList animations = Animations();
    if (!_AnimationTarget || animations.empty()) return std::nullopt;
    BoundAnimations bound;
    bound.Add(_AnimationTarget, animations);
    return bound;
}

void AWindowTweenSegment::JumpTo(bool open) {
    const std::optional<BoundAnimations> animations = Bind();
    if (!animations) return;
    SetWindowAnimationState(open ? Opened : Closed);
    animations->SetToState(open);
}

Task<bool> AWindowTweenSegment::Animate(bool open) {
    if (IsAnimating() || GetWindowAnimationState() == (open ? Opened : Closed)) {
        Debug::LogWarningFormat(this, "[{}{}", TypeName(),
                                open ? IsAnimating() ? "] StartOpenAnimation(): Window is already being animated!"
                                                     : "] StartOpenAnimation(): Window is already opened!"
                                : IsAnimating() ? "] StartCloseAnimation(): Window is already being animated!"
                                                : "] StartCloseAnimation(): Window is already closed!");
        co_return false;
    }
    // When there is nothing to play, the error is logged and the end is still reported below, so
    // whoever waits for this segment is not held up.
    if (const std::optional<BoundAnimations> animations = Bind()) {
        SetWindowAnimationState(open ? Opening : Closing);
        _currentSequence = &animations->Play(*this, !open);
        co_await *_currentSequence;
    } else {
        Debug::LogErrorFormat(this, "[{}] in '{}' AnimationTarget or {} is null! Skipping animation!", TypeName(),
                              Owner().Name(), AnimationsFieldName());
    }
    open ? OnOpenAnimationFinished() : OnCloseAnimationFinished();
    co_return true;
}

void AWindowTweenSegment::FinishAnimation() {
    // Segments have no flips: opening runs forwards and closing backwards, so the state alone
    // gives the direction.
    Finish(_currentSequence, GetWindowAnimationState() == Closing);
}

}  // namespace Korrin
