/*
 * Ends one-shot actions and runs step-by-step routines on top of the play state kept by
 * ASequenceAction. A one-shot action ends through Finish, whether Advance reaches it or Complete
 * calls it early. A routine action fetches its routine in Play and takes one step per update until
 * a step answers false. A set _activeRoutine marks a run under way, so completing, killing and
 * resetting clear it.
 */
#include "Korrin/SequenceActions/SequenceActions.h"

#include "Engine/Core/ScopeExit.h"

namespace Korrin {

void ADelayedSequenceAction::Complete(bool withCallbacks) {
    WarnIfDisposed();
    if (!IsCompleted()) Finish(withCallbacks);
}

void ADelayedSequenceAction::Advance(float) {
    if (EnsurePlaying()) Finish(true);
}

void ADelayedSequenceAction::Finish(bool withCallbacks) {
    // A callback that completes its own sequence comes back here.
    if (std::exchange(_invoking, true)) return;
    {
        // Clears the flag even if the callback throws; otherwise later calls of Finish would
        // return at once and the action could never complete.
        const ScopeExit invoked([this] { _invoking = false; });
        InvokeAction(withCallbacks);
    }
    SetAsComplete();
}

void CallbackSequenceAction::Dispose() {
    Callback = nullptr;
    ADelayedSequenceAction::Dispose();
}

void CallbackSequenceAction::InvokeAction(bool withCallbacks) {
    if (withCallbacks) Callback();
}

void ARoutineSequenceAction::Play() {
    // A completed action starts no routine: it would never take a step, and its start hook would announce a run that
    // does not happen. Reset makes it playable again.
    if (!_activeRoutine.IsSet() && !IsCompleted()) {
        _activeRoutine = RoutineMethod();
        HandleRoutineStarted();
    }
    ASequenceAction::Play();
}

void ARoutineSequenceAction::Complete(bool withCallbacks) {
    if (IsCompleted()) return;
    _activeRoutine = nullptr;
    ASequenceAction::Complete(withCallbacks);
}

void ARoutineSequenceAction::Kill(bool complete) {
    if (IsCompleted()) return;
    _activeRoutine = nullptr;
    ASequenceAction::Kill(complete);
}

bool ARoutineSequenceAction::Reset(float delay, bool completeActiveTween, bool withCallbacks) {
    const bool wasDisposed = ASequenceAction::Reset(delay, completeActiveTween, withCallbacks);
    // Play fetches a new routine only while this is empty, so a leftover one would carry on from
    // its old step.
    _activeRoutine = nullptr;
    return wasDisposed;
}

void ARoutineSequenceAction::HandleRoutineCompletedInternal() {
    _activeRoutine = nullptr;
    HandleRoutineCompleted();
    SetAsComplete();
}

void ARoutineSequenceAction::Update(float parentDeltaTime) {
    if (!IsPlaying()) return ASequenceAction::Update(parentDeltaTime);
    _deltaTime = GetLocalDeltaTime(parentDeltaTime);
    Step();
}

void ARoutineSequenceAction::Advance(float deltaTime) {
    _deltaTime = deltaTime;
    if (EnsurePlaying()) Step();
}

void ARoutineSequenceAction::Step() {
    // The completion check follows the step because the step itself may complete the action, and
    // the completion hook must not run again.
    if (!_activeRoutine() && !IsCompleted()) HandleRoutineCompletedInternal();
}

}  // namespace Korrin
