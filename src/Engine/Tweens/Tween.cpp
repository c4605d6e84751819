/*
 * Runs the clock and life of a tween, and leaves to the subclass what is shown. Advance takes a
 * frame's seconds through time scale, direction and delay to Seek, which starts the tween on first
 * use, walks through the loops in between and has Show pass each eased share to Apply. Listeners
 * may kill, rewind or restart the tween on the way, so its state is checked again after they run.
 * Owner and target are kept as identities, so the tween can tell when they are gone.
 */
#include "Engine/Tweens/Tween.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Tweens/AnimationCurve.h"

namespace Engine {

Tween::Tween(const Object* owner, float duration) : _duration(duration > 0 ? duration : 0) {
    if (owner) _owner = owner->Identity();
}

Tween& Tween::SetEase(Ease ease, EaseShape shape) {
    _ease = ease;
    _easeShape = shape;
    _customEase = nullptr;
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (curve.IsEmpty()) return SetEase(Ease::Linear);
    // The curve is copied into the function. With a last key at 2 and a loop of 0.5 seconds, 0.25
    // seconds reads the curve at 1.
    return SetEase(
        [curve](float time, float duration) { return curve.Evaluate(time / duration * curve.Keys().back().Time); });
}

Tween& Tween::SetEase(CustomEase ease) {
    _customEase = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? FOREVER : std::max(count, 1);
    _loopType = type;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    _timeScale = scale > 0 ? scale : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    _target = target ? std::optional(target->Identity()) : std::nullopt;
    return *this;
}

float Tween::Duration() const {
    // Infinity lets Seek clamp and compare an endless tween without a special case.
    return _loops == FOREVER ? std::numeric_limits<float>::infinity() : _duration * static_cast<float>(_loops);
}

Tween& Tween::Play() {
    _playing = !_killed && (_backwards || !_complete);
    return *this;
}

Tween& Tween::PlayForward() {
    _backwards = false;
    return Play();
}

Tween& Tween::PlayBackwards() {
    _backwards = true;
    return Play();
}

Tween& Tween::Pause() {
    _playing = false;
    return *this;
}

Tween& Tween::Rewind() {
    if (IsUnwanted()) Kill();
    if (_killed) return *this;
    // Before the start no start value has been read, so there is nothing to put back. `_started`
    // stays set: playing again neither runs Begin nor calls OnStart.
    if (_started) {
        Apply(0, false);
        Reset();
    }
    _elapsed = 0;
    _waited = 0;
    _complete = false;
    _backwards = false;
    return Pause();
}

void Tween::Goto(float seconds) {
    _waited = _delay;
    Seek(seconds, true, false);
}

void Tween::Complete(bool withCallbacks) {
    if (_complete || _loops == FOREVER) return;
    _waited = _delay;
    Seek(Duration(), true, withCallbacks);
}

void Tween::Kill(bool complete) {
    if (complete) Complete();
    // Completing may already have killed it. The flag goes up before the listeners run, so a Kill
    // from one of them returns here.
    if (_killed) return;
    _killed = true;
    _playing = false;
    OnKilled();
    Call(_onKill);
    MarkDestroyed();
    ReleaseWaiters();
}

Task<> Tween::Ended(CancellationToken token) {
    if (_killed || (_complete && !_playing)) return {};
    return _waiters.emplace_back(Waiter{{}, std::move(token)}).Source.GetTask();
}

bool Tween::IsUnwanted() const {
    if ((_owner && !_owner->IsAlive()) || (_target && !_target->IsAlive())) return true;
    return std::ranges::any_of(_waiters, [](const Waiter& waiter) { return waiter.Token.IsCanceled(); });
}

void Tween::Advance(float seconds) {
    seconds *= _timeScale;
    if (_backwards) {
        if (_started) Seek(_elapsed - seconds, true, false);
        if (_elapsed > 0 || _killed) return;
        Rewind();
        return _autoKill ? Kill() : ReleaseWaiters();
    }
    if (_waited < _delay) {
        _waited += seconds;
        if (_waited < _delay) return;
        // What is left of the frame goes into the tween: with a delay of 0.5, 0.4 waited and a
        // step of 0.2, it begins at 0.1.
        seconds = _waited - _delay;
    }
    Seek(_elapsed + seconds, true, true);
}

void Tween::Seek(double elapsed, bool announce, bool callbacks) {
    if (IsUnwanted()) Kill();
    if (_killed) return;
    if (!std::exchange(_started, true)) {
        if (announce) Call(_onStart);
        // OnStart may have destroyed the owner, from which Begin may read.
        if (IsUnwanted()) Kill();
        if (_killed) return;
        Begin();
    }

    const bool wasComplete = _complete;
    int loop = LoopAt(_elapsed);
    const double reached = _elapsed = Math::Clamp<double>(elapsed, 0, Duration());
    _complete = reached >= Duration();
    // A callback on the way may kill, rewind or complete the tween, which then is not this call's to finish.
    const auto interrupted = [&] { return _killed || _elapsed != reached; };

    const int lastLoop = LoopAt(reached);
    // Each loop that is crossed is shown at its edge, so that a sequence's callbacks are not
    // skipped. From 0.8 to 2.5 with loops of 1 second, loops 0 and 1 are shown at 1, then loop 2
    // at 0.5.
    while (loop != lastLoop) {
        const bool forward = loop < lastLoop;
        Show(loop, forward ? 1 : 0, callbacks);
        if (interrupted()) return;
        // Yoyo comes back through the same values and needs no reset.
        if (_loopType == LoopType::Restart && forward) Reset();
        loop += forward ? 1 : -1;
    }
    Show(loop, _complete || _duration == 0 ? 1 : static_cast<float>(reached / _duration - loop), callbacks);
    if (interrupted() || !announce) return;
    Call(_onUpdate);
    if (!interrupted() && _complete && !wasComplete) Finish();
}

int Tween::LoopAt(double elapsed) const {
    if (_loops == 1 || _duration == 0) return 0;
    const int loop = Math::FloorToInt(elapsed / _duration);
    // The very end belongs to the last loop, not to one after it: 3 loops of 1 second at 3 give
    // loop 2.
    return _loops == FOREVER ? loop : elapsed >= Duration() ? _loops - 1 : std::min(loop, _loops - 1);
}

void Tween::Show(int loop, float share, bool callbacks) {
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) share = 1 - share;
    if (!_customEase) return Apply(EvaluateEase(_ease, share, _easeShape), callbacks);
    Apply(_duration > 0 ? _customEase(share * _duration, _duration) : share, callbacks);
}

// A nested tween stays alive after completing, as its sequence may still rewind it.
void Tween::Finish() {
    _playing = false;
    Call(_onComplete);
    // The listener may have started it again.
    if (_nested || !_complete || _playing) return;
    _autoKill ? Kill() : ReleaseWaiters();
}

void Tween::Call(const ListenerList<>& listeners) {
    if (!listeners.IsEmpty()) Guarded(listeners, this);
}

void Tween::ReleaseWaiters() {
    // Taken out first, since a resumed waiter may wait again and so change the list.
    for (const Waiter& waiter : std::exchange(_waiters, {})) {
        waiter.Token.IsCanceled() ? waiter.Source.TrySetCanceled() : waiter.Source.TrySetResult();
    }
}

}  // namespace Engine
