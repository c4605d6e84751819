#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Time/DateTime.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Utils::inline Helpers {

/// How a duration is written.
enum class TimeDisplayFormat {
    Full,            ///< 01d 02h 03m 04s
    RelevantValues,  ///< 1d 3m: only the parts that are not zero.
    HighestTwo,      ///< 1d 02h
    HighestOne,      ///< 1d
    Digital,         ///< 01:02:03:04
};

/// Short texts for durations, and counts since 1970.
namespace DateTimeHelper {

inline constexpr DateTime EpochDateTime = DateTime::UNIX_EPOCH.WithKind(DateTimeKind::Unspecified);

/// The builder in which the relevant-values and digital forms make their texts: one for each thread, made with room
/// for 20. What it holds is good until the next of those calls.
std::string& StringBuilder();

/// `Digital` ignores the divider and uses a colon.
std::string ToFormattedString(TimeSpan timeSpan, TimeDisplayFormat format, std::string_view divider);

std::string TimeSpanToString(TimeSpan timeSpan, std::string_view divider);
std::string TimeSpanToStringRelevantValues(TimeSpan timeSpan, std::string_view divider);
std::string TimeSpanToStringHighest2(TimeSpan timeSpan, std::string_view divider);
std::string TimeSpanToStringHighestOne(TimeSpan timeSpan, std::string_view divider = {});
/// Minutes and seconds, with hours and days in front once there are any.
std::string TimeSpanToIntervalDigital(TimeSpan timeSpan, std::string_view divider);

// The same from seconds, rounded to a millisecond. These throw for a number that is not finite.
std::string TimeToString(double seconds, std::string_view divider);
std::string TimeToStringRelevantValues(double seconds, std::string_view divider);
std::string TimeToStringHighest2(double seconds, std::string_view divider);
std::string TimeToStringHighestOne(double seconds, std::string_view divider = {});
std::string TimeToIntervalDigital(double seconds, std::string_view divider);

std::string TicksToString(int64_t ticks, std::string_view divider);
std::string TicksToStringRelevantValues(int64_t ticks, std::string_view divider);
std::string TicksToStringHighest2(int64_t ticks, std::string_view divider);
std::string TicksToStringHighestOne(int64_t ticks, std::string_view divider = {});
std::string TimeToIntervalDigital(int64_t ticks, std::string_view divider);

/// A stopwatch reading, "mm:ss" or "hh:mm:ss", whose hours never become days.
std::string FormatTimeIntervalDigital(float secs);

// None of these converts between clocks: a local date counts from local midnight.
inline TimeSpan TimeSpanSinceEpoch(DateTime dateTime) {
    return dateTime - EpochDateTime;
}
inline TimeSpan ToEpochTime(DateTime dateTime) {
    return TimeSpanSinceEpoch(dateTime);
}
int64_t ToEpochTimeMilliseconds(DateTime dateTime);
int64_t ToEpochTimeInSeconds(DateTime dateTime);
DateTime FromEpochTime(int64_t milliseconds);

}  // namespace DateTimeHelper

}  // namespace Korrin::inline Utils::inline Helpers
