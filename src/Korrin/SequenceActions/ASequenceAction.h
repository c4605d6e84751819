#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class Sequence;

/// A small piece of work that a sequence or a sequencer advances once a frame. It waits out its delays, plays,
/// completes and is disposed of; Reset brings it back for another run.
class ASequenceAction : public virtual Object {
public:
    int ID = 0;
    std::string StringID;
    Weak<Object> ObjectID;

    ListenerList<ASequenceAction&> OnPlay;
    ListenerList<ASequenceAction&> OnPause;
    ListenerList<ASequenceAction&> OnComplete;
    ListenerList<ASequenceAction&> OnKill;
    ListenerList<ASequenceAction&> OnDisposed;
    void ClearCallbacks();

    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    bool IsCompleted() const { return _completed; }
    /// False once it has been disposed of.
    bool IsActive() const { return _active; }
    Sequence* ParentSequence() const { return _parentSequence.Get(); }

    // The seconds are waited out first, then the frames.
    float Delay() const { return _delay; }
    void SetDelay(float seconds) { _delay = _remainingDelay = seconds; }
    float RemainingDelay() const { return _remainingDelay; }
    int FrameDelay() const { return _frameDelay; }
    void SetFrameDelay(int frames) { _frameDelay = _remainingFrameDelay = frames; }
    int RemainingFrameDelay() const { return _remainingFrameDelay; }

    float TimeScale() const { return _parentTimeScale * _localTimeScale; }
    float LocalTimeScale() const { return _localTimeScale; }
    /// Lets an update skip the multiplication at the usual scale.
    bool LocalTimeScaleNotOne() const { return _localTimeScale != 1.0f; }
    float GetLocalDeltaTime(float parentDeltaTime) const {
        return LocalTimeScaleNotOne() ? parentDeltaTime * _localTimeScale : parentDeltaTime;
    }
    void SetLocalTimeScale(float scale);
    float ParentTimeScale() const { return _parentTimeScale; }
    void SetParentTimeScale(float scale);

    /// Does nothing while it is paused or completed.
    void Update(float parentDeltaTime);
    /// Logs a failure, and answers false for it.
    bool TryUpdate(float parentDeltaTime);
    virtual void Play();
    virtual void Pause();
    virtual void Complete(bool withCallbacks = true);
    virtual void Kill(bool complete = false);
    /// Makes it idle, without callbacks. True when it had been disposed of, and so must be added somewhere again.
    virtual bool Reset(float delay = 0, bool completeActiveTween = false, bool withCallbacks = false);
    virtual void Dispose();

    virtual std::string PrintIDs() const;
    /// From the outermost sequence down to this action, each by its string id or else its [class].
    std::vector<std::string> GetTrackPath() const { return GetParentTrackPath(1); }
    /// The same, with room for `depth` - 1 more names after this action's.
    std::vector<std::string> GetParentTrackPath(int depth) const;
    /// A name that is missing from the path is written as `nullValueAs`.
    std::string PrintTrackPath(char divider = '.', char nullValueAs = '-') const;
    /// The warning for a call on an action that has been disposed of.
    static void LogInvalidAction(const ASequenceAction& sequenceAction);

protected:
    /// One update after the delays, in the action's own time.
    virtual void Advance(float deltaTime) = 0;
    virtual void OnTimeScaleChanged() {}
    virtual void DisposeActionOnReset() {}
    virtual void SetAsComplete();
    /// Plays it unless it is playing, and answers whether it then is.
    bool EnsurePlaying();
    void WarnIfDisposed() const;
    /// Waits out one update of the delays, seconds first and then frames; true while it waits.
    virtual bool ConsumeDelay(float deltaTime);

private:
    friend class Sequence;

    Weak<Sequence> _parentSequence;
    float _delay = 0;
    float _remainingDelay = 0;
    int _frameDelay = 0;
    int _remainingFrameDelay = 0;
    float _parentTimeScale = 1;
    float _localTimeScale = 1;
    bool _playing = false;
    bool _paused = false;
    bool _completed = false;
    bool _active = true;
};

/// What containers hold and callbacks receive: here the interface and its one base are the same class.
using ISequenceAction = ASequenceAction;

}  // namespace Korrin
