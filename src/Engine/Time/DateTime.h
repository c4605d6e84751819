#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Time/TimeSpan.h"

namespace Engine {

struct Culture;

/// Which clock a `DateTime` was read from.
enum class DateTimeKind { Unspecified, Utc, Local };

/// The days of the week, counted from Sunday.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date and time in ticks of 100 ns since the start of year 1. Arithmetic stops at years 1 and 9999.
/// Comparing and subtracting look at the ticks alone, whatever the kinds; `Clock` converts between kinds.
class DateTime {
public:
    static constexpr int64_t MAX_TICKS = 3'652'059 * TimeSpan::TICKS_PER_DAY - 1;
    static const DateTime MIN, MAX, UNIX_EPOCH;

    constexpr DateTime() = default;
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
        DateTime result;
        result._ticks = std::clamp<int64_t>(ticks, 0, MAX_TICKS);
        result._kind = kind;
        return result;
    }
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    /// Reads ISO 8601, "yyyy-MM-dd[THH:mm[:ss[.fffffff]]][Z|+hh:mm]". "Z" gives UTC and an offset gives local time.
    static std::optional<DateTime> Parse(std::string_view text);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    /// The same reading under another kind: nothing is converted.
    constexpr DateTime WithKind(DateTimeKind kind) const { return FromTicks(_ticks, kind); }

    int Year() const;
    int Month() const;      ///< 1..12.
    int Day() const;        ///< 1..31.
    int DayOfYear() const;  ///< 1..366.
    DayOfWeek GetDayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// The midnight that starts this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TICKS_PER_DAY); }

    DateTime AddTicks(int64_t ticks) const { return *this + TimeSpan::FromTicks(ticks); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    /// A local time is converted first; any other is taken as UTC.
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;
    /// Text that `Parse` reads back exactly, such as "2025-03-09T14:05:00.25Z".
    std::string ToIsoString() const;
    /// A pattern of y, M, d, H, h, m, s, f, F, t, z and K, such as "yyyy-MM-dd HH:mm", or one of the standard
    /// letters d, D, t, T, g, G, s, u and o. Without a culture the current one is used.
    std::string ToString(std::string_view pattern = "G") const;
    std::string ToString(std::string_view pattern, const Culture& culture) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MIN{};
inline constexpr DateTime DateTime::MAX = FromTicks(MAX_TICKS);
inline constexpr DateTime DateTime::UNIX_EPOCH = FromTicks(719'162 * TimeSpan::TICKS_PER_DAY, DateTimeKind::Utc);

}  // namespace Engine
