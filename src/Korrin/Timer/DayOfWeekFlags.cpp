/*
 * Turns a weekday into its flag and tests a set for it; an invalid day is in no set.
 */
#include "Korrin/Timer/DayOfWeekFlags.h"

#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::DayOfWeekFlagsExtensions {

DayOfWeekFlags AsFlag(DayOfWeek day) {
    if (day < DayOfWeek::Sunday || day > DayOfWeek::Saturday) {
        Debug::LogErrorFormat("Invalid DayOfWeek value: {}", static_cast<int>(day));
        return DayOfWeekFlags::None;
    }
    // The week starts on Sunday in DayOfWeek but on Monday in the flags: Sunday, 0, gives 6 and
    // the flag 64.
    const int daysSinceMonday = (static_cast<int>(day) + 6) % 7;
    return static_cast<DayOfWeekFlags>(1 << daysSinceMonday);
}

bool Contains(DayOfWeekFlags flags, DayOfWeek day) {
    return (static_cast<int>(flags) & static_cast<int>(AsFlag(day))) != 0;
}

}  // namespace Korrin::DayOfWeekFlagsExtensions
