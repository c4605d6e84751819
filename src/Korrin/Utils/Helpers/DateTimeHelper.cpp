/*
 * Writes durations as text in several styles and converts dates to and from Unix time. The
 * versions that take seconds or ticks only build a TimeSpan and hand it to the version for that
 * style. There the span is split into days, hours, minutes and seconds, and the styles differ in
 * which of these they write and how they pad them. Two of the styles build their text in one
 * buffer per thread, which they clear before use and return as a copy.
 */
#include "Korrin/Utils/Helpers/DateTimeHelper.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "Engine/Format/Format.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"

namespace Korrin::inline Utils::inline Helpers::DateTimeHelper {

namespace {

/// One unit of a duration.
struct Part {
    int Count;
    char Unit;

    // "D1" writes 5 hours as "5h", "D2" as "05h".
    std::string Text(std::string_view pattern = "D1") const { return FormatNumber(Count, pattern) + Unit; }
};

std::array<Part, 4> PartsOf(TimeSpan span) {
    // Largest first: Highest and the loops over the parts depend on this order.
    return {{{span.Days(), 'd'}, {span.Hours(), 'h'}, {span.Minutes(), 'm'}, {span.Seconds(), 's'}}};
}

/// The largest unit that has anything in it, or else the seconds.
size_t Highest(const std::array<Part, 4>& parts) {
    // Stops at the last part even if that is 0, so the index is always valid. Counts below 1 are
    // passed over, negative ones included.
    size_t index = 0;
    while (index + 1 < parts.size() && parts[index].Count < 1) ++index;
    return index;
}

TimeSpan FromSeconds(double seconds) {
    // Neither NaN nor an infinity can be turned into a whole number of milliseconds, so both are
    // refused before the rounding.
    if (!std::isfinite(seconds)) throw std::invalid_argument(fmt::format("{} is not a number of seconds", seconds));
    // Rounding to the millisecond can carry into the next unit: 59.9996 seconds become 60000
    // milliseconds, a full minute.
    return TimeSpan::FromMilliseconds(std::round(seconds * 1000));
}

}  // namespace

std::string ToFormattedString(TimeSpan timeSpan, TimeDisplayFormat format, std::string_view divider) {
    switch (format) {
        case TimeDisplayFormat::Full: return TimeSpanToString(timeSpan, divider);
        case TimeDisplayFormat::RelevantValues: return TimeSpanToStringRelevantValues(timeSpan, divider);
        case TimeDisplayFormat::HighestTwo: return TimeSpanToStringHighest2(timeSpan, divider);
        case TimeDisplayFormat::HighestOne: return TimeSpanToStringHighestOne(timeSpan);
        // The digital style keeps its colon whatever divider the caller passes.
        case TimeDisplayFormat::Digital: return TimeSpanToIntervalDigital(timeSpan, ":");
    }
    // Reached only by a number cast to the enum that matches none of the cases.
    throw std::out_of_range(fmt::format("Unknown time display format {}", static_cast<int>(format)));
}

std::string TimeSpanToString(TimeSpan timeSpan, std::string_view divider) {
    std::vector<std::string> texts;
    // Empty parts are written too: an hour and five minutes with the divider " " give "00d 01h 05m
    // 00s".
    for (const Part& part : PartsOf(timeSpan)) texts.push_back(part.Text("D2"));
    return Strings::Join(texts, divider);
}

std::string& StringBuilder() {
    // Being thread_local, the buffer needs no lock, and it keeps its capacity between calls. It
    // also keeps the last text, so a user has to clear it first, and the next user on the same
    // thread overwrites it.
    thread_local std::string builder = [] {
        std::string made;
        made.reserve(20);
        return made;
    }();
    return builder;
}

std::string TimeSpanToStringRelevantValues(TimeSpan timeSpan, std::string_view divider) {
    std::string& builder = StringBuilder();
    builder.clear();
    for (const Part& part : PartsOf(timeSpan)) {
        // Skips gaps as well as leading zeros: a day and five minutes with the divider " " give
        // "1d 5m". A span of less than a second gives an empty text.
        if (part.Count < 1) continue;
        if (!builder.empty()) builder += divider;
        builder += part.Text();
    }
    return builder;
}

std::string TimeSpanToStringHighest2(TimeSpan timeSpan, std::string_view divider) {
    const auto parts = PartsOf(timeSpan);
    const size_t first = Highest(parts);
    // Seconds have no smaller part to follow them, so they stand alone.
    if (first + 1 == parts.size()) return parts[first].Text();
    // The second part is the next unit down, even at 0: a day and five minutes give "1d" and
    // "00h", not the minutes.
    return parts[first].Text().append(divider).append(parts[first + 1].Text("D2"));
}

// One part needs no divider; the parameter is there but unused.
std::string TimeSpanToStringHighestOne(TimeSpan timeSpan, std::string_view) {
    const auto parts = PartsOf(timeSpan);
    return parts[Highest(parts)].Text();
}

std::string TimeSpanToIntervalDigital(TimeSpan timeSpan, std::string_view divider) {
    // A negative span would have negative parts, so it is shown as zero.
    if (timeSpan <= TimeSpan::ZERO) return "00:00";
    // The loop starts at the minutes at the latest, so 7 seconds read "00:07" with a colon, while
    // an hour and 5 seconds read "01:00:05".
    const auto parts = PartsOf(timeSpan);
    std::string& builder = StringBuilder();
    builder.clear();
    // Below the highest part every part is written, hours of 0 behind days too: a day and five minutes as 01:05:07
    // would read as an hour.
    for (size_t index = std::min(Highest(parts), parts.size() - 2); index < parts.size(); ++index) {
        if (!builder.empty()) builder += divider;
        builder += FormatNumber(parts[index].Count, "D2");
    }
    return builder;
}

std::string TimeToString(double seconds, std::string_view divider) {
    return TimeSpanToString(FromSeconds(seconds), divider);
}

std::string TimeToStringRelevantValues(double seconds, std::string_view divider) {
    return TimeSpanToStringRelevantValues(FromSeconds(seconds), divider);
}

std::string TimeToStringHighest2(double seconds, std::string_view divider) {
    return TimeSpanToStringHighest2(FromSeconds(seconds), divider);
}

std::string TimeToStringHighestOne(double seconds, std::string_view divider) {
    return TimeSpanToStringHighestOne(FromSeconds(seconds), divider);
}

std::string TimeToIntervalDigital(double seconds, std::string_view divider) {
    return TimeSpanToIntervalDigital(FromSeconds(seconds), divider);
}

std::string TicksToString(int64_t ticks, std::string_view divider) {
    return TimeSpanToString(TimeSpan::FromTicks(ticks), divider);
}

std::string TicksToStringRelevantValues(int64_t ticks, std::string_view divider) {
    return TimeSpanToStringRelevantValues(TimeSpan::FromTicks(ticks), divider);
}

std::string TicksToStringHighest2(int64_t ticks, std::string_view divider) {
    return TimeSpanToStringHighest2(TimeSpan::FromTicks(ticks), divider);
}

std::string TicksToStringHighestOne(int64_t ticks, std::string_view divider) {
    return TimeSpanToStringHighestOne(TimeSpan::FromTicks(ticks), divider);
}

// Shares its name with the version for seconds, and the argument's type decides: 90.0 is a minute
// and a half, an int64_t of 90 is 90 ticks.
std::string TimeToIntervalDigital(int64_t ticks, std::string_view divider) {
    return TimeSpanToIntervalDigital(TimeSpan::FromTicks(ticks), divider);
}

std::string FormatTimeIntervalDigital(float secs) {
    // Fractions are cut off, not rounded, and negative times become 0.
    const int whole = std::max(Math::TruncateToInt(secs), 0);
    const std::string withinHour = fmt::format("{:02}:{:02}", whole / 60 % 60, whole % 60);
    // Hours run on past 24 here: 90061 seconds give "25:01:01", where TimeSpanToIntervalDigital
    // would begin with a day.
    return whole < 3600 ? withinHour : fmt::format("{:02}:{}", whole / 3600, withinHour);
}

int64_t ToEpochTimeMilliseconds(DateTime dateTime) {
    return TimeSpanSinceEpoch(dateTime).Ticks() / TimeSpan::TICKS_PER_MILLISECOND;
}

int64_t ToEpochTimeInSeconds(DateTime dateTime) {
    // Integer division drops the rest: 1999 milliseconds after the epoch are 1 second.
    return TimeSpanSinceEpoch(dateTime).Ticks() / TimeSpan::TICKS_PER_SECOND;
}

DateTime FromEpochTime(int64_t milliseconds) {
    // The result is marked as neither UTC nor local, so a caller that depends on the kind has to
    // set it.
    return DateTime::FromUnixMilliseconds(milliseconds).WithKind(DateTimeKind::Unspecified);
}

}  // namespace Korrin::inline Utils::inline Helpers::DateTimeHelper
