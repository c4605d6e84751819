#pragma once

#include "Engine/Time/Clock.h"
#include "Korrin/Prelude.h"
#include "Korrin/Utils/Helpers/DateTimeHelper.h"

/// The clock and the calendar, as timers see them.
namespace Korrin::TimerUtils {

using Clock::Now;
using Clock::Today;
using Clock::UtcNow;

// For these two every kind but Local means UTC.
DateTime GetCurrentDateTime(DateTimeKind kind);
std::string GetMidnightTimerID(DateTimeKind kind);

// How long until the clock next shows that time; zero when it does now. Each part is held within its range.
/// The hour 24 is the end of this day, also at its very start.
TimeSpan GetExpirationDurationForHour(DateTime current, int hour);
TimeSpan GetExpirationDurationForTimeOfDay(DateTime current, int hours, int minutes, int seconds);
TimeSpan GetExpirationDurationForTimeOfDay(DateTime current, DayOfWeek day, int hours, int minutes, int seconds);
TimeSpan GetExpirationDurationForLocalTimeOfDay(auto... time) {
    return GetExpirationDurationForTimeOfDay(Now(), time...);
}
TimeSpan GetExpirationDurationForUtcTimeOfDay(auto... time) {
    return GetExpirationDurationForTimeOfDay(UtcNow(), time...);
}

DateTime DateTimeFromTimestamp(TimeSpan span);
DateTime DateTimeFromTimestampInSeconds(int64_t seconds);
DateTime DateTimeFromTimestampInMilliseconds(int64_t milliseconds);
int GetTimeStampUTCForNow();

// Cycles of one length, counted from `start`, or else from 1970. These throw for a length that is not positive.
using CycleStart = std::optional<DateTime>;
/// Negative before the start.
int64_t GetPassedCycles(DateTime current, TimeSpan duration, CycleStart start = {});
/// The end of the current cycle; `passed` takes the cycles before it.
DateTime GetNextCycleExpiration(DateTime current, TimeSpan duration, CycleStart start = {});
DateTime GetNextCycleExpiration(DateTime current, TimeSpan duration, int64_t& passed, CycleStart start = {});
/// The beginning of the current cycle; `passed` takes the cycles before it.
DateTime GetLastCycleExpiration(DateTime current, TimeSpan duration, CycleStart start = {});
DateTime GetLastCycleExpiration(DateTime current, TimeSpan duration, int64_t& passed, CycleStart start = {});
inline DateTime GetLastExpiration(DateTime current, TimeSpan duration, CycleStart start = {}) {
    return GetLastCycleExpiration(current, duration, start);
}
/// What is left of the current cycle.
TimeSpan GetNextExpirationPeriod(DateTime current, TimeSpan duration, CycleStart start = {});

}  // namespace Korrin::TimerUtils
