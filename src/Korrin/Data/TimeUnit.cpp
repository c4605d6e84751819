#include "Korrin/Data/TimeUnit.h"
#include "Engine/Math/Math.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Korrin::TimeUnitExtensions {

namespace {
struct UnitInfo {
    std::string_view ShortName;
    int64_t Ticks;
};

constexpr std::array<UnitInfo, 6> UNITS{{{"", 0},
                                         {"ms", TimeSpan::TICKS_PER_MILLISECOND},
                                         {"s", TimeSpan::TICKS_PER_SECOND},
                                         {"m", TimeSpan::TICKS_PER_MINUTE},
                                         {"h", TimeSpan::TICKS_PER_HOUR},
                                         {"D", TimeSpan::TICKS_PER_DAY}}};

const UnitInfo& InfoOf(TimeUnit unit) {
    if (static_cast<size_t>(unit) >= UNITS.size()) throw std::out_of_range("timeUnit");
    return UNITS[static_cast<size_t>(unit)];
}

TimeSpan Truncate(TimeSpan span, TimeUnit unit) {
    return TimeSpan::FromTicks(span.Ticks() - span.Ticks() % InfoOf(unit).Ticks);
}

/// The parts above the unit.
TimeSpan Coarser(TimeSpan span, TimeUnit unit) {
    if (InfoOf(unit).Ticks == TimeSpan::TICKS_PER_DAY) return {};
    return Truncate(span, static_cast<TimeUnit>(static_cast<int>(unit) + 1));
}

/// The parts below the unit, down to milliseconds.
TimeSpan Finer(TimeSpan span, TimeUnit unit) {
    return Truncate(span, TimeUnit::Milliseconds) - Truncate(span, unit);
}
}  // namespace

std::string_view ToShortString(TimeUnit unit) {
    return InfoOf(unit).ShortName;
}

int GetUnitValue(TimeSpan span, TimeUnit unit) {
    if (unit == TimeUnit::None) return 0;
    return static_cast<int>((span - Coarser(span, unit)).Ticks() / InfoOf(unit).Ticks);
}

TimeSpan WithUnitValue(TimeSpan span, TimeUnit unit, int value) {
    return span + FromSingleUnitValue(unit, static_cast<double>(value) - GetUnitValue(span, unit));
}

double GetLowestUnitValue(TimeSpan span, TimeUnit unit) {
    if (unit == TimeUnit::None) return 0;
    if (unit == TimeUnit::Days) return span.TotalDays();
    return GetSingleUnitValue(Truncate(span, TimeUnit::Milliseconds) - Coarser(span, unit), unit);
}

TimeSpan WithLowestUnitValue(TimeSpan span, TimeUnit unit, double value) {
    if (unit == TimeUnit::None) return span;
    return Coarser(span, unit) + FromSingleUnitValue(unit, unit == TimeUnit::Milliseconds ? std::trunc(value) : value);
}

double GetHighestUnitValue(TimeSpan span, TimeUnit unit) {
    return unit == TimeUnit::None ? 0 : GetSingleUnitValue(SnapToUnit(span, unit), unit);
}

TimeSpan WithHighestUnitValue(TimeSpan span, TimeUnit unit, double value) {
    return unit == TimeUnit::None ? span : Finer(span, unit) + FromSingleUnitValue(unit, value);
}

double GetSingleUnitValue(TimeSpan span, TimeUnit unit) {
    if (unit == TimeUnit::None) throw std::out_of_range("timeUnit");
    return span / TimeSpan::FromTicks(InfoOf(unit).Ticks);
}

TimeSpan FromSingleUnitValue(TimeUnit unit, double value) {
    if (unit == TimeUnit::None) return {};
    if (std::isnan(value)) throw std::invalid_argument("A time span cannot be made of NaN");
    const double milliseconds = std::round(value * TimeSpan::FromTicks(InfoOf(unit).Ticks).TotalMilliseconds());
    if (std::abs(milliseconds) > std::floor(TimeSpan::MAX.TotalMilliseconds()) - 1) {
        throw std::overflow_error("The time span is too long");
    }
    return TimeSpan::FromTicks(Math::TruncateToInt64(milliseconds) * TimeSpan::TICKS_PER_MILLISECOND);
}

TimeSpan SnapToUnit(TimeSpan span, TimeUnit unit) {
    return unit == TimeUnit::None || unit == TimeUnit::Milliseconds ? span : Truncate(span, unit);
}

}  // namespace Korrin::TimeUnitExtensions
