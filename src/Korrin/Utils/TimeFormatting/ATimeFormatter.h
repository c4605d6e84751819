#pragma once

#include <string>
#include <string_view>

#include "Engine/Time/TimeSpan.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Utils::inline TimeFormatting {

/// The units of a duration, largest first.
enum class TimePart { Days, Hours, Minutes, Seconds };
inline constexpr TimePart TIME_PARTS[] = {TimePart::Days, TimePart::Hours, TimePart::Minutes, TimePart::Seconds};

/// An authored way to write countdowns and durations.
class ATimeFormatter : public Asset {
    REFLECTED(ATimeFormatter);

public:
    virtual std::string Format(TimeSpan timeSpan) const = 0;

    /// The part as a clock shows it: hours stay below 24.
    static int GetPartRaw(TimeSpan timeSpan, TimePart part);

protected:
    static std::string WritePart(int64_t number, bool leadingZero, std::string_view suffix, std::string_view unit);
};

}  // namespace Korrin::inline Utils::inline TimeFormatting
