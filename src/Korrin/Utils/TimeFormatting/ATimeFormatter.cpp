/*
 * Gives formatters their shared steps: picking one unit out of a duration, and writing a number
 * followed by its suffix and unit.
 */
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"

#include <stdexcept>

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Utils::inline TimeFormatting {

REFLECT(ATimeFormatter, Asset) {}

// A span of 26 hours gives 1 for Days and 2 for Hours.
int ATimeFormatter::GetPartRaw(TimeSpan timeSpan, TimePart part) {
    switch (part) {
        case TimePart::Days: return timeSpan.Days();
        case TimePart::Hours: return timeSpan.Hours();
        case TimePart::Minutes: return timeSpan.Minutes();
        case TimePart::Seconds: return timeSpan.Seconds();
    }
    // Reached only by a value outside the enum, such as a cast integer.
    throw std::out_of_range(fmt::format("part: {}", static_cast<int>(part)));
}

std::string ATimeFormatter::WritePart(int64_t number, bool leadingZero, std::string_view suffix,
                                      std::string_view unit) {
    // D2 pads to two digits, so 5 becomes 05 and 123 stays whole.
    return FormatNumber(number, leadingZero ? "D2" : "D1").append(suffix).append(unit);
}

}  // namespace Korrin::inline Utils::inline TimeFormatting
