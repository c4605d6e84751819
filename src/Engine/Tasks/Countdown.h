#pragma once

#include "Engine/Tasks/Waits.h"

namespace Engine {

/// Seconds until a moment: a cooldown, the gap between two attacks, the interval of a tick.
///
/// A frame seldom ends exactly on that moment, so the frame that notices it is a little late. Restart counts the next
/// period from the moment itself, not from that frame: a cooldown of 0.2 s then fires five times a second at any
/// frame rate, where counting from the frame would make each period up to a frame longer than authored.
///
///     _cooldown.Start(Cooldown());
///     ...
///     if (_cooldown.IsDone()) { Fire(); _cooldown.Restart(Cooldown()); }
///
/// A routine that waits between actions does the same with `co_await countdown.UntilDone(token)`.
class Countdown {
public:
    /// Which time it counts. Unscaled time goes on while the game is stopped, as a view's refresh does.
    enum class Clock { GameTime, Unscaled };

    /// Done from the start.
    explicit Countdown(Clock clock = Clock::GameTime) : _clock(clock) {}
    explicit Countdown(double seconds, Clock clock = Clock::GameTime) : _clock(clock) { Start(seconds); }

    /// From now, whatever the last period overshot.
    void Start(double seconds);
    /// From the moment the last period ended. What a long wait elsewhere overshot is made up for one period at most,
    /// so that a weapon that had nobody to shoot at does not fire a salvo of catching up.
    void Restart(double seconds);
    /// Keeps it from running below zero, as a weapon's reload does while it has no target.
    void Hold();

    /// Below zero once the moment has passed.
    double Remaining() const;
    /// Within a rounding of the moment, or past it.
    bool IsDone() const;
    /// Until it is done, and at least until the next frame, as any delay.
    Wait UntilDone(CancellationToken token = {}) const;

private:
    double Now() const;

    Clock _clock;
    double _endsAt = 0;  ///< On its clock.
};

}  // namespace Engine
