/*
 * Holds a length of time as one signed 64-bit count of ticks, from which every part and total is
 * computed on demand. Spans are values: operators return new ones, and the compound forms assign
 * the result back. Construction from ticks is constexpr, while building from units goes through
 * functions that round and saturate.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A signed length of time in ticks of 100 ns. Arithmetic stops at the ends of the range.
class TimeSpan {
public:
    // A tick is 100 ns, so a millisecond has 10000; each larger unit is built from the one before.
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
    // Only declared here, since the class is still incomplete; the definitions follow it.
    static const TimeSpan ZERO, MIN, MAX;

    constexpr TimeSpan() = default;
    // Three numbers start at hours, four or five at days: (1, 2, 3) is 1:02:03, but (1, 2, 3, 0)
    // is a day, two hours and three minutes.
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);
    /// Reads "[-][d.]hh:mm[:ss[.fffffff]]", or a whole number of days.
    static std::optional<TimeSpan> Parse(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }

    // The parts as a clock shows them; each has the sign of the whole.
    constexpr int Days() const { return static_cast<int>(_ticks / TICKS_PER_DAY); }
    // Division and remainder both truncate towards zero, which keeps the sign on each part: -90
    // minutes has -1 hours and -30 minutes.
    constexpr int Hours() const { return static_cast<int>(_ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TICKS_PER_MILLISECOND % 1000); }

    // The totals express the whole span in one unit, fraction included: -90 minutes is -1.5 hours.
    // Very long spans lose their last ticks in the double.
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TICKS_PER_MILLISECOND; }

    // The negation saturates, so MIN gives MAX, one tick less than its true size.
    TimeSpan Abs() const { return _ticks < 0 ? -*this : *this; }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    /// Runs of d, h, m, s and f are the parts, without a sign, as in "hh\\:mm\\:ss". Anything else is copied.
    std::string ToString(std::string_view pattern) const;

    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator*(double factor) const;
    TimeSpan operator/(double divisor) const;
    // The ratio of two lengths, a plain number: 90 minutes over an hour is 1.5.
    double operator/(TimeSpan other) const { return static_cast<double>(_ticks) / static_cast<double>(other._ticks); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Defaulting this also supplies ==, and the order is that of the ticks.
    auto operator<=>(const TimeSpan&) const = default;

private:
    // Private and explicit, so that a bare integer cannot turn into a span unnoticed; FromTicks is
    // the way in.
    explicit constexpr TimeSpan(int64_t ticks) : _ticks(ticks) {}

    int64_t _ticks = 0;
};

// A constexpr object needs the complete class, and inline lets every file that includes this
// header share one definition.
inline constexpr TimeSpan TimeSpan::ZERO{};
inline constexpr TimeSpan TimeSpan::MIN = FromTicks(std::numeric_limits<int64_t>::min());
inline constexpr TimeSpan TimeSpan::MAX = FromTicks(std::numeric_limits<int64_t>::max());

}  // namespace Engine
