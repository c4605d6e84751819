/*
 * Computes when timers should end: at a time of day, on a weekday, or at the edge of a repeating
 * cycle. The functions work on the moment passed in, so the caller chooses the clock. The cycle
 * functions all rest on GetPassedCycles and count from the epoch unless given a start.
 */
#include "Korrin/Timer/TimerUtils.h"

#include "Engine/Core/Exception.h"
#include "Engine/Math/Math.h"

namespace Korrin::TimerUtils {

namespace {

using DateTimeHelper::EpochDateTime;

TimeSpan UntilTimeOfDay(DateTime current, TimeSpan target) {
    const TimeSpan ahead = target - current.TimeOfDay();
    // At 22:00 a target of 06:00 is 16 h behind, so a day is added and 8 h remain. A target equal
    // to the present time gives zero, not a day.
    return ahead >= TimeSpan::ZERO ? ahead : ahead + TimeSpan::FromDays(1);
}

}  // namespace

DateTime GetCurrentDateTime(DateTimeKind kind) {
    // A kind other than Local gets UTC, Unspecified included.
    return kind == DateTimeKind::Local ? Now() : UtcNow();
}

std::string GetMidnightTimerID(DateTimeKind kind) {
    // Timers are saved under these ids, so a changed id would no longer find the record already
    // stored.
    return kind == DateTimeKind::Local ? "MidnightLocal" : "MidnightUtc";
}

TimeSpan GetExpirationDurationForHour(DateTime current, int hour) {
    // Hour 24 is allowed and means the end of this day: exactly at midnight it gives 24 h, where
    // hour 0 gives zero.
    return UntilTimeOfDay(current, TimeSpan(std::clamp(hour, 0, 24), 0, 0));
}

TimeSpan GetExpirationDurationForTimeOfDay(DateTime current, int hours, int minutes, int seconds) {
    return UntilTimeOfDay(current,
                          TimeSpan(std::clamp(hours, 0, 23), std::clamp(minutes, 0, 59), std::clamp(seconds, 0, 59)));
}

TimeSpan GetExpirationDurationForTimeOfDay(DateTime current, DayOfWeek day, int hours, int minutes, int seconds) {
    const TimeSpan untilTime = GetExpirationDurationForTimeOfDay(current, hours, minutes, seconds);
    const DayOfWeek reached = (current + untilTime).GetDayOfWeek();
    // From Wednesday 22:00 to Monday 06:00, the time is first reached on Thursday after 8 h.
    // Monday is three days back, so (-3 + 7) % 7 adds 4 days. Adding 7 keeps the remainder from
    // going negative.
    return untilTime + TimeSpan::FromDays((static_cast<int>(day) - static_cast<int>(reached) + 7) % 7);
}

DateTime DateTimeFromTimestamp(TimeSpan span) {
    return EpochDateTime + span;
}

DateTime DateTimeFromTimestampInSeconds(int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds).WithKind(DateTimeKind::Unspecified);
}

DateTime DateTimeFromTimestampInMilliseconds(int64_t milliseconds) {
    return DateTimeHelper::FromEpochTime(milliseconds);
}

int GetTimeStampUTCForNow() {
    // Past the range of int the result stays at the limit instead of wrapping round.
    return Math::SaturateToInt(UtcNow().ToUnixSeconds());
}

int64_t GetPassedCycles(DateTime current, TimeSpan duration, CycleStart start) {
    // Zero would divide by zero below, and a negative length has no next end.
    if (duration <= TimeSpan::ZERO) throw Exception("A cycle cannot last {}", duration.ToString());
    const int64_t elapsed = (current - start.value_or(EpochDateTime)).Ticks();
    // Rounds down, where plain division rounds towards zero: one hour before the start of a daily
    // cycle gives -1, not 0.
    return elapsed / duration.Ticks() - (elapsed % duration.Ticks() < 0);
}

DateTime GetNextCycleExpiration(DateTime current, TimeSpan duration, CycleStart start) {
    int64_t passed = 0;
    return GetNextCycleExpiration(current, duration, passed, start);
}

DateTime GetNextCycleExpiration(DateTime current, TimeSpan duration, int64_t& passed, CycleStart start) {
    // Exactly on an edge the next end is a whole duration away, so the period until it is not zero
    // there.
    return GetLastCycleExpiration(current, duration, passed, start) + duration;
}

DateTime GetLastCycleExpiration(DateTime current, TimeSpan duration, CycleStart start) {
    int64_t passed = 0;
    return GetLastCycleExpiration(current, duration, passed, start);
}

DateTime GetLastCycleExpiration(DateTime current, TimeSpan duration, int64_t& passed, CycleStart start) {
    passed = GetPassedCycles(current, duration, start);
    return start.value_or(EpochDateTime).AddTicks(duration.Ticks() * passed);
}

TimeSpan GetNextExpirationPeriod(DateTime current, TimeSpan duration, CycleStart start) {
    return GetNextCycleExpiration(current, duration, start) - current;
}

}  // namespace Korrin::TimerUtils
