/*
 * Runs a window's opening and closing by passing each request on to a list of segments, and
 * supplies the segment that an Animator plays. The controller keeps a state of its own beside
 * those of its segments: it sets Opening or Closing, waits for the segments' tasks together, then
 * sets the end state. A bridge segment sets animator parameters and waits on a completion source,
 * which a clip event or a jump resolves. Finishing early works through the segments: each ends its
 * own wait, and the controller's coroutine goes on from there.
 */
#include "Korrin/View/Windows/Animation/WindowAnimationController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(AWindowAnimationSegment, Component) {}

REFLECT(WindowAnimationController, AWindowAnimationController) {
    FIELD(_OpenAnimationFramesDelay);
    FIELD(_AnimationSegments);
}

REFLECT(WindowAnimationBridge, AWindowAnimationSegment) {
    FIELD(_Animator);
    FIELD(SkipAnimation);
    FIELD(AnimatorOpenParam);
    FIELD(AnimatorSkipParameter);
}

using enum WindowAnimationState;

// The list holds weak references, so empty entries are dropped here and callers need no null
// checks.
std::vector<AWindowAnimationSegment*> WindowAnimationController::Segments() const {
    std::vector<AWindowAnimationSegment*> present;
    for (const Weak<AWindowAnimationSegment>& segment : _AnimationSegments) {
        if (segment) present.push_back(segment.Get());
    }
    return present;
}

void WindowAnimationController::SetToOpenedState() {
    for (AWindowAnimationSegment* segment : Segments()) segment->SetToOpenedState();
    _state = Opened;
}

void WindowAnimationController::SetToClosedState() {
    for (AWindowAnimationSegment* segment : Segments()) segment->SetToClosedState();
    _state = Closed;
}

Task<bool> WindowAnimationController::AnimateOpen() {
    if (!_AnimationSegments.empty()) {
        // Segments refuse to open from Opened, which is also their initial state. Without this
        // reset, the first AnimateOpen would get a warning and false from them instead of an
        // animation.
        SetToClosedState();
        _state = Opening;
        if (!co_await DelayOpening(_OpenAnimationFramesDelay)) co_return true;
        co_await PlaySegments(true);
    }
    _state = Opened;
    co_return true;
}

Task<bool> WindowAnimationController::AnimateClose() {
    _state = Closing;
    co_await PlaySegments(false);
    _state = Closed;
    co_return true;
}

Task<> WindowAnimationController::PlaySegments(bool open) {
    // Every task is started before the first wait, so the segments overlap. A segment that refuses
    // gives false, which WithoutResult drops, so it does not hold up the others.
    std::vector<Task<>> running;
    for (AWindowAnimationSegment* segment : Segments())
        running.push_back(WithoutResult(open ? segment->AnimateOpen() : segment->AnimateClose()));
    return WhenAll(std::move(running));
}

void WindowAnimationController::FinishAnimation() {
    // During the opening delay no segment has started, so cutting the delay is all there is to
    // finish.
    if (!IsAnimating() || CutDelayShort()) return;
    // Ending the last one may start the next animation, which must be left alone.
    std::vector<AWindowAnimationSegment*> running = Segments();
    std::erase_if(running, [](const AWindowAnimationSegment* segment) { return !segment->IsAnimating(); });
    for (AWindowAnimationSegment* segment : running) segment->FinishAnimation();
}

void WindowAnimationBridge::SetAnimator(Animator* animator) {
    _Animator = animator;
}

void WindowAnimationBridge::JumpTo(bool open) {
    if (!_Animator) return;
    _Animator->SetBool(AnimatorOpenParam, open);
    _Animator->Play(open ? "OpenIdle" : "ClosedIdle");
    SetWindowAnimationState(open ? Opened : Closed);
    EndWait();
}

Task<bool> WindowAnimationBridge::Animate(bool open) {
    if (IsAnimating() || GetWindowAnimationState() == (open ? Opened : Closed)) {
        Debug::LogWarning(open            ? IsAnimating() ? "In BeginOpenAnimation(): Window is already being animated!"
                                                          : "In BeginOpenAnimation(): Window is already open!"
                          : IsAnimating() ? "In BeginCloseAnimation(): Window is already being animated!"
                                          : "In BeginCloseAnimation(): Window is already closed!",
                          this);
        co_return false;
    }
    if (!_Animator || !_Animator->Enabled() || !_Animator->HasParameter(AnimatorOpenParam)) {
        Report(open);
        co_return true;
    }
    SetWindowAnimationState(open ? Opening : Closing);
    _Animator->EventSignal.AddListener(this, &WindowAnimationBridge::OnClipEvent);
    _Animator->SetBool(AnimatorSkipParameter, SkipAnimation);
    _Animator->SetBool(AnimatorOpenParam, open);
    // No state is set after the wait: JumpTo and OnClipEvent must both store the end state before
    // they call EndWait.
    co_await _end.emplace().GetTask();
    co_return true;
}

// Takes only the event that matches the current direction: an OnOpenAnimationFinished that arrives
// while the state is Closing is ignored.
void WindowAnimationBridge::OnClipEvent(const std::string& name) {
    if (!IsAnimating() ||
        name != (GetWindowAnimationState() == Opening ? "OnOpenAnimationFinished" : "OnCloseAnimationFinished"))
        return;
    Report(GetWindowAnimationState() == Opening);
    EndWait();
}

void WindowAnimationBridge::FinishAnimation() {
    if (IsAnimating()) JumpTo(GetWindowAnimationState() == Opening);
}

void WindowAnimationBridge::EndWait() {
    // The member is emptied before the source is resolved, because the resumed code may start
    // another animation and put a new source in _end.
    if (const auto end = std::exchange(_end, std::nullopt)) end->TrySetResult();
}

}  // namespace Korrin
