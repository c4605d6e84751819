#pragma once

#include "Engine/Time/DateTime.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A set of weekdays. Content lists them: `[Saturday, Sunday]`.
enum class DayOfWeekFlags {
    None = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 4,
    Thursday = 8,
    Friday = 16,
    Saturday = 32,
    Sunday = 64,
};

constexpr DayOfWeekFlags operator|(DayOfWeekFlags a, DayOfWeekFlags b) {
    return static_cast<DayOfWeekFlags>(static_cast<int>(a) | static_cast<int>(b));
}

namespace DayOfWeekFlagsExtensions {

DayOfWeekFlags AsFlag(DayOfWeek day);
bool Contains(DayOfWeekFlags flags, DayOfWeek day);

}  // namespace DayOfWeekFlagsExtensions

}  // namespace Korrin
