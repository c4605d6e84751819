/*
 * Turns a count of ticks into calendar fields, Unix times and text, and back. The calendar
 * arithmetic is left to std::chrono, while the time of day is plain division of the ticks. Text is
 * read through TimeText::Reader and written through TimeText::Expand, which calls back into
 * FieldText for each run of letters; ToIsoString bypasses that path for speed. Whatever depends on
 * a time zone goes through Clock, so a fixed offset or a virtual clock changes the results here
 * too.
 */
#include "Engine/Time/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <stdexcept>

#include "Engine/Format/Culture.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"
#include "Engine/Time/Clock.h"
#include "Engine/Time/TimeText.h"

namespace Engine {

namespace {

namespace chrono = std::chrono;
using TimeText::ZeroPadded;

constexpr int MAX_YEAR = 9999;
constexpr chrono::sys_days FIRST_DAY = chrono::year(1) / 1 / 1;

// The ticks are never negative, because FromTicks clamps them, so the division rounds down to
// whole days: 719162 days after FIRST_DAY is 1970-01-01.
chrono::year_month_day Calendar(DateTime time) {
    return FIRST_DAY + chrono::days(time.Ticks() / TimeSpan::TICKS_PER_DAY);
}

// The month is checked before DaysInMonth is asked, which relies on a real one.
bool IsDate(int year, int month, int day) {
    return year >= 1 && year <= MAX_YEAR && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

int64_t UnixTime(DateTime time, int64_t ticksPerUnit) {
    if (time.Kind() == DateTimeKind::Local) time = Clock::ToUtc(time);
    // Each side is divided before subtracting, so times before 1970 round down instead of towards
    // zero: half a second before the epoch gives 62135596799 - 62135596800 = -1.
    return time.Ticks() / ticksPerUnit - DateTime::UNIX_EPOCH.Ticks() / ticksPerUnit;
}

/// "+hh", "+hhmm" or "+hh:mm".
std::optional<TimeSpan> ReadOffset(TimeText::Reader& reader) {
    const bool behind = reader.Accept('-');
    if (!behind && !reader.Accept('+')) return std::nullopt;
    const int hours = reader.Number(2, 23);
    // Anything left after the hours has to be minutes: "+05" has none, while "+0530" and "+05:30"
    // both give 330 minutes.
    const int minutes = reader.Accept(':') || !reader.AtEnd() ? reader.Number(2, 59) : 0;
    const TimeSpan offset(hours, minutes, 0);
    return behind ? -offset : offset;
}

std::string OffsetText(DateTime time, size_t count) {
    // The offset is looked up at the moment itself, so it follows daylight saving; an unspecified
    // kind counts as local here.
    const TimeSpan offset = time.Kind() == DateTimeKind::Utc ? TimeSpan::ZERO : Clock::UtcOffset(Clock::ToUtc(time));
    // TimeSpan patterns print their parts without a sign, so the sign is written separately.
    return (offset < TimeSpan::ZERO ? "-" : "+") + offset.ToString(count == 1 ? "h" : count == 2 ? "hh" : "hh:mm");
}

std::string KindText(DateTime time) {
    if (time.Kind() == DateTimeKind::Local) return OffsetText(time, 3);
    return time.Kind() == DateTimeKind::Utc ? "Z" : "";
}

/// Up to two letters give the number, three the short name, more the whole name.
std::string NumberOrName(int number, std::string_view name, size_t count) {
    if (count <= 2) return ZeroPadded(number, count);
    if (count > 3) return std::string(name);
    // Three characters take at least three bytes. The prefix then grows as long as Strings::Length
    // still counts no more than three, so a name with multi-byte letters is not cut too early.
    size_t bytes = 3;
    while (bytes < name.size() && Strings::Length(name.substr(0, bytes + 1)) <= 3) ++bytes;
    return std::string(name.substr(0, bytes));
}

std::optional<std::string> FieldText(DateTime time, char letter, size_t count, const Culture& culture) {
    switch (letter) {
        case 'y': return ZeroPadded(count <= 2 ? time.Year() % 100 : time.Year(), count);
        case 'M': return NumberOrName(time.Month(), culture.monthNames[time.Month() - 1], count);
        case 'd': return NumberOrName(time.Day(), culture.dayNames[static_cast<size_t>(time.GetDayOfWeek())], count);
        case 'H': return ZeroPadded(time.Hour(), count);
        // Maps 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1 = 1.
        case 'h': return ZeroPadded((time.Hour() + 11) % 12 + 1, count);
        case 'm': return ZeroPadded(time.Minute(), count);
        case 's': return ZeroPadded(time.Second(), count);
        case 't': return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, count);
        case 'z': return OffsetText(time, count);
        case 'K': return KindText(time);
        case '/': return std::string(culture.dateSeparator);
        // No value tells Expand to copy the letters as they stand. The fractions f and F never get
        // here, since Expand writes them itself.
        default: return std::nullopt;
    }
}

// Only a single character can name a standard pattern, and an empty one counts as G. Anything
// longer, "%d" included, is already a custom pattern, and an unknown single letter is used as one.
std::string CustomPattern(std::string_view pattern, const Culture& culture) {
    if (pattern.size() > 1) return std::string(pattern);
    switch (pattern.empty() ? 'G' : pattern.front()) {
        case 'd': return std::string(culture.shortDatePattern);
        case 'D': return std::string(culture.longDatePattern);
        case 't': return std::string(culture.shortTimePattern);
        case 'T': return std::string(culture.longTimePattern);
        case 'g': return fmt::format("{} {}", culture.shortDatePattern, culture.shortTimePattern);
        case 'G': return fmt::format("{} {}", culture.shortDatePattern, culture.longTimePattern);
        case 's': return "yyyy-MM-ddTHH:mm:ss";
        case 'u': return "yyyy-MM-dd HH:mm:ssZ";
        case 'o':
        case 'O': return "yyyy-MM-ddTHH:mm:ss.fffffffK";
        default: return std::string(pattern);
    }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    const bool isTime = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    // The date has to be checked before the day count below, because chrono can represent dates
    // that do not exist, such as 30 February.
    if (!IsDate(year, month, day) || !isTime)
        throw std::out_of_range(
            fmt::format("There is no date {}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second));
    const auto days = chrono::sys_days(chrono::year(year) / month / day) - FIRST_DAY;
    _ticks = TimeSpan(static_cast<int>(days.count()), hour, minute, second).Ticks();
}

// UNIX_EPOCH is UTC and addition keeps the kind, so the result is UTC as well; seconds beyond
// years 1 to 9999 stop at the ends.
DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return UNIX_EPOCH.AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return UNIX_EPOCH.AddMilliseconds(static_cast<double>(milliseconds));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The reader remembers a failure, so the fields are read one after another without a check
    // after each, and the outcome is asked for once at the end.
    TimeText::Reader reader(Strings::Trim(text));
    const int year = reader.Number(4, MAX_YEAR);
    reader.Expect('-');
    const int month = reader.Number(2, 12);
    reader.Expect('-');
    const int day = reader.Number(2, 31);
    // Must come before the constructor, which would throw: 31 February passes the reader's own
    // limits of 12 and 31.
    if (!IsDate(year, month, day)) return std::nullopt;

    DateTime time(year, month, day);
    if (reader.Accept('T') || reader.Accept(' ')) {
        time = time.AddHours(reader.Number(2, 23));
        time = time.AddTicks(reader.MinutesAndSeconds());
    }
    // "Z" only marks the kind. An offset is subtracted to get UTC, so 12:00+02:00 becomes 10:00,
    // which ToLocal then moves into Clock's zone. With neither, the kind stays Unspecified.
    if (reader.Accept('Z'))
        time = time.WithKind(DateTimeKind::Utc);
    else if (const auto offset = ReadOffset(reader))
        time = Clock::ToLocal(time - *offset);
    return reader.Succeeded() ? std::optional(time) : std::nullopt;
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::Year() const {
    return static_cast<int>(Calendar(*this).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(*this).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(*this).day()));
}
int DateTime::DayOfYear() const {
    // Days() drops the time of day, and the 1 makes 1 January the first day.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DayOfWeek DateTime::GetDayOfWeek() const {
    // c_encoding counts from Sunday as 0, which the order of DayOfWeek has to match.
    return static_cast<DayOfWeek>(chrono::weekday(Calendar(*this)).c_encoding());
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0, so January of year 1 is 12 and anything lower lies before the
    // range. For 31 January 2025 plus one month: 24300 + 1 = 24301, which is year 2025, remainder
    // 1, so February, and the day becomes 28. The 64 bits keep the sum from overflowing.
    const int64_t index = int64_t{Year()} * 12 + Month() - 1 + months;
    if (index < 12) return MIN.WithKind(_kind);
    if (index / 12 > MAX_YEAR) return MAX.WithKind(_kind);
    const int year = static_cast<int>(index / 12), month = static_cast<int>(index % 12) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))).WithKind(_kind) + TimeOfDay();
}

DateTime DateTime::AddYears(int years) const {
    // Widened before multiplying; an extreme count saturates, and AddMonths then stops at MIN or
    // MAX.
    return AddMonths(Math::SaturateToInt(int64_t{years} * 12));
}

int64_t DateTime::ToUnixSeconds() const {
    return UnixTime(*this, TimeSpan::TICKS_PER_SECOND);
}
int64_t DateTime::ToUnixMilliseconds() const {
    return UnixTime(*this, TimeSpan::TICKS_PER_MILLISECOND);
}

std::string DateTime::ToIsoString() const {
    // The text of ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK", Culture::Invariant()), written directly: the saves write
    // many of these, and the pattern's reading took most of the time.
    std::string text;
    // Room for 19 characters of date and time, 8 of fraction and 6 of offset.
    text.reserve(34);
    // Pads with zeros on the left up to the width; an `after` of 0 adds no separator.
    const auto append = [&](int64_t number, size_t width, char after) {
        char digits[20];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
        text.append(width - std::min(width, static_cast<size_t>(end - digits)), '0').append(digits, end);
        if (after) text.push_back(after);
    };
    append(Year(), 4, '-');
    append(Month(), 2, '-');
    append(Day(), 2, 'T');
    append(Hour(), 2, ':');
    append(Minute(), 2, ':');
    append(Second(), 2, 0);
    // A whole second gets no point at all. Otherwise 2500000 ticks are written as ".2500000" and
    // trimmed to ".25"; as the fraction is not zero, the trimming ends before the point.
    if (const int64_t fraction = _ticks % TimeSpan::TICKS_PER_SECOND; fraction != 0) {
        text.push_back('.');
        append(fraction, 7, 0);
        while (text.ends_with('0')) text.pop_back();
    }
    return text + KindText(*this);
}

std::string DateTime::ToString(std::string_view pattern) const {
    return ToString(pattern, Culture::Current());
}

std::string DateTime::ToString(std::string_view pattern, const Culture& culture) const {
    return TimeText::Expand(CustomPattern(pattern, culture), static_cast<uint64_t>(_ticks),
                            [&](char letter, size_t count) { return FieldText(*this, letter, count, culture); });
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Limited twice: the saturating sum cannot wrap around, and FromTicks then clamps it to years
    // 1 to 9999.
    return FromTicks(Math::SaturatingAdd(_ticks, span.Ticks()), _kind);
}

}  // namespace Engine
