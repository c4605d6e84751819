/*
 * Runs the life of a single action: it waits out its delays, advances, completes and is disposed
 * of, with callbacks at each turn. Update is the entry for every frame and passes control to the
 * subclass's Advance once ConsumeDelay has nothing left to wait for. Four flags hold the state,
 * and they change before the matching callback runs, except on disposal, where listeners still see
 * the action active. Reset makes a disposed action usable again.
 */
#include "Korrin/SequenceActions/ASequenceAction.h"

#include <fmt/ranges.h>
#include "Engine/Core/Exception.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/SequenceActions/Sequence.h"

namespace Korrin {

void ASequenceAction::ClearCallbacks() {
    for (Callbacks* callbacks : {&_onPlay, &_onPause, &_onComplete, &_onKill, &_onDisposed}) callbacks->Clear();
}

void ASequenceAction::SetLocalTimeScale(float scale) {
    _localTimeScale = scale;
    OnTimeScaleChanged();
}

void ASequenceAction::SetParentTimeScale(float scale) {
    _parentTimeScale = scale;
    OnTimeScaleChanged();
}

void ASequenceAction::Update(float parentDeltaTime) {
    if (_paused || _completed) return;
    // Only the local scale is applied, because a sequence hands down time that it has already
    // scaled. With a sequence at 2 and an action at 0.5, a frame of 0.1 reaches the action as 0.2
    // and advances it by 0.1.
    const float deltaTime = GetLocalDeltaTime(parentDeltaTime);
    if (!ConsumeDelay(deltaTime)) Advance(deltaTime);
}

bool ASequenceAction::TryUpdate(float parentDeltaTime) {
    try {
        Update(parentDeltaTime);
        return true;
    } catch (...) {
        Debug::LogErrorFormat("[{}] Unhandled exception caught! See exception below. Sequence Action IDs: {}",
                              TypeName(), PrintIDs());
        Debug::LogException(std::current_exception());
        return false;
    }
}

void ASequenceAction::Play() {
    WarnIfDisposed();
    _paused = false;
    // A completed action only loses its pause here; it needs Reset before it can play again.
    if (_completed) return;
    _playing = true;
    _onPlay(*this);
}

void ASequenceAction::Pause() {
    WarnIfDisposed();
    _playing = false;
    _paused = true;
    _onPause(*this);
}

void ASequenceAction::Complete(bool) {
    WarnIfDisposed();
    if (!_completed) SetAsComplete();
}

void ASequenceAction::Kill(bool complete) {
    if (!_active) return WarnIfDisposed();
    _playing = _paused = false;
    // Kill listeners run before completion and disposal, since Dispose clears the callbacks.
    _onKill(*this);
    if (complete) Complete(true);
    Dispose();
}

bool ASequenceAction::Reset(float delay, bool completeActiveTween, bool withCallbacks) {
    // Completion has to come before ClearCallbacks, or its listeners would be gone. An action that
    // has completed already, or is not to be completed, goes to the subclass's hook instead.
    if (_active) _completed || !completeActiveTween ? DisposeActionOnReset() : Complete(withCallbacks);
    ClearCallbacks();
    _playing = _paused = _completed = false;
    SetDelay(delay);
    SetFrameDelay(_frameDelay);
    return !std::exchange(_active, true);
}

void ASequenceAction::Dispose() {
    // Listeners still see the owning sequence; the action leaves it afterwards.
    std::exchange(_onDisposed, {})(*this);
    // The link is cleared before the parent is told, so a nested Dispose finds no parent to tell
    // again.
    if (Sequence* parent = std::exchange(_parentSequence, nullptr).Get()) {
        if (const auto* track = Cast<Sequence>(this)) parent->DisposeSection(*track);
        parent->DisposeAction(*this);
    }
    _objectID = nullptr;
    _active = false;
    ClearCallbacks();
    SetDelay(0);
    SetFrameDelay(0);
    _parentTimeScale = _localTimeScale = 1;
}

std::string ASequenceAction::PrintIDs() const {
    return fmt::format("ID:{}, S_ID:{}, O_ID:{}", _id, _stringID, _objectID ? _objectID->TypeName() : "null");
}

// The outermost sequence allocates the whole path and each level fills in its own slot on the way
// back. For c in b in a, depth grows from 1 to 3, and a, b and c fill slots 3-3, 3-2 and 3-1.
// Depth must be at least 1.
std::vector<std::string> ASequenceAction::GetParentTrackPath(int depth) const {
    std::vector<std::string> path =
        _parentSequence ? _parentSequence->GetParentTrackPath(depth + 1) : std::vector<std::string>(depth);
    path[path.size() - static_cast<size_t>(depth)] = _stringID.empty() ? "[" + TypeName() + "]" : _stringID;
    return path;
}

std::string ASequenceAction::PrintTrackPath(char divider, char nullValueAs) const {
    std::vector<std::string> path = GetTrackPath();
    for (std::string& name : path) {
        if (name.empty()) name = nullValueAs;
    }
    return fmt::to_string(fmt::join(path, std::string_view(&divider, 1)));
}

void ASequenceAction::SetAsComplete() {
    _playing = _paused = false;
    _completed = true;
    _onComplete(*this);
}

bool ASequenceAction::EnsurePlaying() {
    if (!_playing) Play();
    // Asked again because a play listener may have paused or killed the action.
    return _playing;
}

void ASequenceAction::WarnIfDisposed() const {
    if (!_active) LogInvalidAction(*this);
}

void ASequenceAction::LogInvalidAction(const ISequenceAction& sequenceAction) {
    Debug::LogWarningFormat("[{}] This Tween has been killed and is now invalid", sequenceAction.TypeName());
}

// The update that uses up the seconds still counts as waiting, and its surplus is dropped. A delay
// of 0.5 with updates of 0.3 leaves 0.2, then -0.1, and the third update goes on to the frames or
// advances.
bool ASequenceAction::ConsumeDelay(float deltaTime) {
    if (_remainingDelay > 0) {
        _remainingDelay -= deltaTime;
        return true;
    }
    if (_remainingFrameDelay <= 0) return false;
    --_remainingFrameDelay;
    return true;
}

}  // namespace Korrin
