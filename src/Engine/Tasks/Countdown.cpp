/*
 * Stores only the end moment on the chosen clock and compares it with that clock's present time.
 */
#include "Engine/Tasks/Countdown.h"

#include <algorithm>

#include "Engine/Time/Time.h"

namespace Engine {

void Countdown::Start(double seconds) {
    _endsAt = Now() + seconds;
}

void Countdown::Restart(double seconds) {
    // A period that ended at 10.0 and is noticed at 10.05 gives 10.2 for 0.2 s. Noticed at 15.0,
    // it gives 15.0: one period made up, not twenty-five.
    _endsAt = std::max(_endsAt, Now() - seconds) + seconds;
}

void Countdown::Hold() {
    _endsAt = std::max(_endsAt, Now());
}

double Countdown::Remaining() const {
    return _endsAt - Now();
}

bool Countdown::IsDone() const {
    return Remaining() <= Wait::TIME_TOLERANCE;
}

Wait Countdown::UntilDone(CancellationToken token) const {
    const double seconds = std::max(Remaining(), 0.0);
    return _clock == Clock::GameTime ? Delay(seconds, std::move(token)) : DelayRealtime(seconds, std::move(token));
}

double Countdown::Now() const {
    return _clock == Clock::GameTime ? Time::GameTime() : Time::UnscaledTime();
}

}  // namespace Engine
