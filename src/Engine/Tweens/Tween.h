#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Engine/Signals/ListenerList.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/CompletionSource.h"
#include "Engine/Tweens/Ease.h"

namespace Engine {

class AnimationCurve;

/// How a tween's next loop begins: from the start again, or back from the end.
enum class LoopType { Restart, Yoyo };

/// A change over time; Tweens.h makes them. It plays by itself from the next animation phase on, and reads its start
/// value only then, after its delay. The engine owns it: keep a Weak<Tween>, which tests false once it has been killed.
/// It is killed when it completes, and when its owner or target is destroyed.
///
///     _fade = &Tweens::Scale(icon, Vectors::ONE, 0.3f).SetEase(Ease::OutBack).OnComplete(this, &View::Refresh);
///     co_await Tweens::Move(coin, purse, 0.5f).Ended(token);
class Tween : public Object {
public:
    static constexpr int FOREVER = -1;
    /// From the time within a loop and the loop's duration, both in seconds, to the progress.
    using CustomEase = std::function<float(float time, float duration)>;

    /// OutQuad unless set; Linear for a sequence, a punch and a shake.
    Tween& SetEase(Ease ease, EaseShape shape = {});
    /// The curve's whole length is fitted to the duration.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(CustomEase ease);
    Tween& SetDelay(float seconds);
    /// Inside a sequence FOREVER counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetTimeScale(float scale);
    /// Runs on while the game is stopped.
    Tween& SetUnscaled(bool unscaled = true);
    /// When off, the tween stays after completing, to be rewound or played backwards.
    Tween& SetAutoKill(bool autoKill);
    /// A second object, beside the owner, that Tweens::Kill finds it by and that it dies with.
    Tween& SetTarget(const Object* target);

    // Each adds a listener, given as for an Action: `(this, &View::Refresh)` or `(this, [this] { ... })`.
    /// Once, when the delay is over.
    Tween& OnStart(const auto&... listener) { return _onStart.Add(Action<>(listener...)), *this; }
    Tween& OnUpdate(const auto&... listener) { return _onUpdate.Add(Action<>(listener...)), *this; }
    Tween& OnComplete(const auto&... listener) { return _onComplete.Add(Action<>(listener...)), *this; }
    /// However the tween goes, also after completing.
    Tween& OnKill(const auto&... listener) { return _onKill.Add(Action<>(listener...)), *this; }

    bool IsActive() const { return !_killed; }
    /// True during the delay, too.
    bool IsPlaying() const { return _playing; }
    bool IsComplete() const { return _complete; }
    float TimeScale() const { return _timeScale; }
    float GetDelay() const { return _delay; }
    /// In seconds, with every loop and without the delay.
    float Duration() const;
    float Elapsed() const { return static_cast<float>(_elapsed); }

    // None of these does anything to a killed tween.
    /// Resumes in the direction it had.
    Tween& Play();
    Tween& PlayForward();
    /// On reaching its start the tween ends, without OnComplete.
    Tween& PlayBackwards();
    Tween& Pause();
    /// Goes back to the start values and pauses.
    Tween& Rewind();
    Tween& Restart() { return Rewind().PlayForward(); }
    /// Shows that moment, without the callbacks inside a sequence.
    void Goto(float seconds);
    /// Jumps to the end and calls OnComplete. The callbacks inside a sequence run only `withCallbacks`.
    /// A tween that loops for ever has no end and stays as it is.
    void Complete(bool withCallbacks = false);
    void Kill(bool complete = false);

    /// Ends when the tween completes or is killed. Cancelling the token kills the tween and cancels the task.
    Task<> Ended(CancellationToken token = {});
    friend Task<>::Awaiter operator co_await(Tween& tween) { return Task<>::Awaiter(tween.Ended()); }

protected:
    /// `owner` may be null.
    Tween(const Object* owner, float duration);

    /// Once, before the first Apply.
    virtual void Begin() {}
    /// `progress` has been eased, and may leave 0..1.
    virtual void Apply(float progress, bool callbacks) = 0;
    /// Before it plays from its start again.
    virtual void Reset() {}
    virtual void OnKilled() {}

private:
    friend class SequenceTween;
    friend class TweenRunner;

    struct Waiter {
        CompletionSource<> Source;
        CancellationToken Token;
    };

    bool IsUnwanted() const;
    bool BelongsTo(ObjectId object) const { return _owner == object || _target == object; }
    void Advance(float seconds);
    /// `announce` is for the tween's own callbacks, `callbacks` for those inside it.
    void Seek(double elapsed, bool announce, bool callbacks);
    int LoopAt(double elapsed) const;
    void Show(int loop, float share, bool callbacks);
    void Finish();
    void Call(const ListenerList<>& listeners);
    void ReleaseWaiters();

    std::optional<ObjectId> _owner;
    std::optional<ObjectId> _target;
    float _duration;  ///< Of one loop.
    float _delay = 0;
    float _waited = 0;
    double _elapsed = 0;
    float _timeScale = 1;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    EaseShape _easeShape;
    CustomEase _customEase;
    bool _unscaled = false;
    bool _autoKill = true;
    bool _playing = true;
    bool _backwards = false;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _nested = false;
    ListenerList<> _onStart;
    ListenerList<> _onUpdate;
    ListenerList<> _onComplete;
    ListenerList<> _onKill;
    std::vector<Waiter> _waiters;
};

}  // namespace Engine
