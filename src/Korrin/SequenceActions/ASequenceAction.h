#pragma once

#include <cstdint>

#include "Korrin/Prelude.h"

namespace Korrin {

class Sequence;

/// A small piece of work that a sequence or a sequencer advances once a frame, and what they hold. Its callbacks
/// receive it.
class ISequenceAction : public virtual Object {
public:
    using Callbacks = ListenerList<ISequenceAction&>;

    // Three independent ids, by any one of which a container finds it.
    virtual int ID() const = 0;
    virtual void SetID(int id) = 0;
    virtual const std::string& StringID() const = 0;
    virtual void SetStringID(std::string id) = 0;
    virtual Object* ObjectID() const = 0;
    virtual void SetObjectID(Weak<Object> id) = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsCompleted() const = 0;
    /// False once it has been disposed of.
    virtual bool IsActive() const = 0;
    /// In seconds.
    virtual float Delay() const = 0;
    virtual void SetDelay(float seconds) = 0;
    virtual float RemainingDelay() const = 0;
    virtual Callbacks& OnPlay() = 0;
    virtual Callbacks& OnPause() = 0;
    virtual Callbacks& OnComplete() = 0;
    virtual Callbacks& OnKill() = 0;
    virtual Callbacks& OnDisposed() = 0;
    /// Its parent's times its own.
    virtual float TimeScale() const = 0;
    virtual float LocalTimeScale() const = 0;
    virtual void SetLocalTimeScale(float scale) = 0;
    virtual void Update(float parentDeltaTime) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Complete(bool withCallbacks = true) = 0;
    virtual void Kill(bool complete = false) = 0;
    virtual void Dispose() = 0;
};

/// The base of every action. It waits out its delays, plays, completes and is disposed of; Reset brings it back for
/// another run.
class ASequenceAction : public virtual ISequenceAction {
public:
    int ID() const override { return _id; }
    void SetID(int id) override { _id = id; }
    const std::string& StringID() const override { return _stringID; }
    void SetStringID(std::string id) override { _stringID = std::move(id); }
    Object* ObjectID() const override { return _objectID.Get(); }
    void SetObjectID(Weak<Object> id) override { _objectID = std::move(id); }

    Callbacks& OnPlay() override { return _onPlay; }
    Callbacks& OnPause() override { return _onPause; }
    Callbacks& OnComplete() override { return _onComplete; }
    Callbacks& OnKill() override { return _onKill; }
    Callbacks& OnDisposed() override { return _onDisposed; }
    void ClearCallbacks();

    bool IsPlaying() const override { return _playing; }
    bool IsPaused() const override { return _paused; }
    bool IsCompleted() const override { return _completed; }
    bool IsActive() const override { return _active; }
    Sequence* ParentSequence() const { return _parentSequence.Get(); }

    // The seconds are waited out first, then the frames.
    float Delay() const override { return _delay; }
    void SetDelay(float seconds) override { _delay = _remainingDelay = seconds; }
    float RemainingDelay() const override { return _remainingDelay; }
    std::uint16_t FrameDelay() const { return _frameDelay; }
    void SetFrameDelay(std::uint16_t frames) { _frameDelay = _remainingFrameDelay = frames; }
    std::uint16_t RemainingFrameDelay() const { return _remainingFrameDelay; }

    float TimeScale() const override { return _parentTimeScale * _localTimeScale; }
    float LocalTimeScale() const override { return _localTimeScale; }
    void SetLocalTimeScale(float scale) override;
    /// Lets an update skip the multiplication at the usual scale.
    bool LocalTimeScaleNotOne() const { return _localTimeScale != 1.0f; }
    float GetLocalDeltaTime(float parentDeltaTime) const {
        return LocalTimeScaleNotOne() ? parentDeltaTime * _localTimeScale : parentDeltaTime;
    }
    /// The owning sequence's time scale.
    float ParentTimeScale() const { return _parentTimeScale; }
    void SetParentTimeScale(float scale);

    /// Waits out the delays, unless it is paused or completed, and then advances.
    void Update(float parentDeltaTime) override;
    /// Logs a failure, and answers false for it.
    bool TryUpdate(float parentDeltaTime);
    void Play() override;
    void Pause() override;
    void Complete(bool withCallbacks = true) override;
    void Kill(bool complete = false) override;
    /// Makes it idle, without callbacks. True when it had been disposed of, and so must be added somewhere again.
    virtual bool Reset(float delay = 0, bool completeActiveTween = false, bool withCallbacks = false);
    void Dispose() override;

    virtual std::string PrintIDs() const;
    /// From the outermost sequence down to this action, each by its string id or else its [class].
    std::vector<std::string> GetTrackPath() const { return GetParentTrackPath(1); }
    /// The same, with room for `depth` - 1 more names after this action's.
    std::vector<std::string> GetParentTrackPath(int depth) const;
    /// A name that is missing from the path is written as `nullValueAs`.
    std::string PrintTrackPath(char divider = '.', char nullValueAs = '-') const;
    /// The warning for a call on an action that has been disposed of.
    static void LogInvalidAction(const ISequenceAction& sequenceAction);

protected:
    /// One update after the delays, in the action's own time.
    virtual void Advance(float deltaTime) = 0;
    virtual void OnTimeScaleChanged() {}
    /// Waits out one update of the delays, seconds first and then frames; true while it waits.
    virtual bool ConsumeDelay(float deltaTime);
    virtual void DisposeActionOnReset() {}
    virtual void SetAsComplete();
    /// Plays it unless it is playing, and answers whether it then is.
    bool EnsurePlaying();
    void WarnIfDisposed() const;

private:
    friend class Sequence;

    int _id = 0;
    std::string _stringID;
    Weak<Object> _objectID;
    Callbacks _onPlay;
    Callbacks _onPause;
    Callbacks _onComplete;
    Callbacks _onKill;
    Callbacks _onDisposed;
    Weak<Sequence> _parentSequence;
    float _delay = 0;
    float _remainingDelay = 0;
    std::uint16_t _frameDelay = 0;
    std::uint16_t _remainingFrameDelay = 0;
    float _parentTimeScale = 1;
    float _localTimeScale = 1;
    bool _playing = false;
    bool _paused = false;
    bool _completed = false;
    bool _active = true;
};

}  // namespace Korrin
