#pragma once

#include <string_view>

#include "Engine/Time/TimeSpan.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A part of a time span.
enum class TimeUnit { None, Milliseconds, Seconds, Minutes, Hours, Days };

/// Reads and writes a span unit by unit. Fractional values land on the nearest millisecond.
namespace TimeUnitExtensions {

std::string_view ToShortString(TimeUnit unit);

/// The one part, as a clock shows it.
int GetUnitValue(TimeSpan span, TimeUnit unit);
TimeSpan WithUnitValue(TimeSpan span, TimeUnit unit, int value);

/// The part together with all finer ones, as a fraction.
double GetLowestUnitValue(TimeSpan span, TimeUnit unit);
TimeSpan WithLowestUnitValue(TimeSpan span, TimeUnit unit, double value);

/// The part together with all coarser ones.
double GetHighestUnitValue(TimeSpan span, TimeUnit unit);
TimeSpan WithHighestUnitValue(TimeSpan span, TimeUnit unit, double value);

/// The whole span. Throws for None.
double GetSingleUnitValue(TimeSpan span, TimeUnit unit);
TimeSpan FromSingleUnitValue(TimeUnit unit, double value);
/// The span it is called on plays no part.
inline TimeSpan FromSingleUnitValue(TimeSpan, TimeUnit unit, double value) {
    return FromSingleUnitValue(unit, value);
}

/// Drops the parts finer than the unit.
TimeSpan SnapToUnit(TimeSpan span, TimeUnit unit);

}  // namespace TimeUnitExtensions

}  // namespace Korrin
