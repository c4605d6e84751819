/*
 * Builds spans from amounts of a unit, reads and writes them as text, and does their arithmetic.
 * The factories share FromUnits, and sums go through saturating helpers, so results stop at MIN or
 * MAX instead of wrapping around.
 */
#include "Engine/Time/TimeSpan.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"
#include "Engine/Time/TimeText.h"

namespace Engine {

namespace {

constexpr int MAX_DAYS = TimeSpan::MAX.Days();

/// Whole units are multiplied as integers, so that a large whole amount stays exact.
TimeSpan FromUnits(double amount, int64_t ticksPerUnit) {
    double whole = 0;
    const double fraction = std::modf(amount, &whole);
    // 1.5 seconds is 1 * 10000000 ticks plus 0.5 * 10000000 rounded. std::modf gives both parts
    // the sign of the amount, so negative amounts add up correctly.
    return TimeSpan::FromTicks(Math::SaturatingMultiply(Math::TruncateToInt64(whole), ticksPerUnit)) +
           TimeSpan::FromTicks(Math::RoundToInt64(fraction * static_cast<double>(ticksPerUnit)));
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(FromDays(days) + FromHours(hours) + FromMinutes(minutes) + FromSeconds(seconds) +
               FromMilliseconds(milliseconds)) {}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TICKS_PER_MILLISECOND);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TICKS_PER_SECOND);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TICKS_PER_MINUTE);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TICKS_PER_HOUR);
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TICKS_PER_DAY);
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    TimeText::Reader reader(Strings::Trim(text));
    const int sign = reader.Accept('-') ? -1 : 1;
    const bool hasTime = text.find(':') != std::string_view::npos;
    // A point before the colon ends the days, as in "1.02:00"; one after it starts a fraction, as
    // in "02:00:00.5". Without a colon the whole text is days.
    const bool hasDays = !hasTime || text.find('.') < text.find(':');

    // The sign is applied to every part, so "-1.02:00" is -24 - 2 = -26 hours.
    TimeSpan span = FromDays(hasDays ? sign * reader.Number(8, MAX_DAYS) : 0);
    if (hasDays && hasTime) reader.Expect('.');
    if (hasTime) {
        span += FromHours(sign * reader.Number(2, 23));
        // A span's fraction is whole ticks: an eighth digit is finer than a span holds, so the text is no span.
        span += FromTicks(sign * reader.MinutesAndSeconds(7));
    }
    return reader.Succeeded() ? std::optional(span) : std::nullopt;
}

std::string TimeSpan::ToString() const {
    // The parts print without a sign, so the minus goes into the pattern, where it is copied: -26
    // hours gives "-d.hh:mm:ss" and then "-1.02:00:00". The pattern is never empty or "c", so the
    // two overloads do not call each other endlessly.
    std::string pattern = _ticks < 0 ? "-" : "";
    if (Days() != 0) pattern += "d.";
    pattern += _ticks % TICKS_PER_SECOND == 0 ? "hh:mm:ss" : "hh:mm:ss.fffffff";
    return ToString(pattern);
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (pattern.empty() || pattern == "c") return ToString();
    // The remainder is taken first, because std::abs cannot represent the result for the lowest
    // int64_t.
    const auto fraction = static_cast<uint64_t>(std::abs(_ticks % TICKS_PER_SECOND));
    return TimeText::Expand(pattern, fraction, [this](char letter, size_t count) -> std::optional<std::string> {
        switch (letter) {
            case 'd': return TimeText::ZeroPadded(std::abs(Days()), count);
            case 'h': return TimeText::ZeroPadded(std::abs(Hours()), count);
            case 'm': return TimeText::ZeroPadded(std::abs(Minutes()), count);
            case 's': return TimeText::ZeroPadded(std::abs(Seconds()), count);
            default: return std::nullopt;
        }
    });
}

TimeSpan TimeSpan::operator-() const {
    // Subtracting from zero saturates, so -MIN is MAX.
    return ZERO - *this;
}
TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return FromTicks(Math::SaturatingAdd(_ticks, other._ticks));
}
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return FromTicks(Math::SaturatingSubtract(_ticks, other._ticks));
}
TimeSpan TimeSpan::operator*(double factor) const {
    // The ticks serve as the unit, so a whole factor multiplies exactly: 2.5 times 10 ticks is 20
    // + 5.
    return FromUnits(factor, _ticks);
}

TimeSpan TimeSpan::operator/(double divisor) const {
    return FromTicks(Math::RoundToInt64(static_cast<double>(_ticks) / divisor));
}

}  // namespace Engine
