#pragma once

#include "Korrin/Localization/ConditionalLocalizedString.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"

namespace Korrin::inline Utils::inline TimeFormatting {

/// Writes the parts that are switched on. The largest of them carries all above it: without days, "26h 3m 4s".
class ToggleableTimeFormatter : public ATimeFormatter {
    REFLECTED(ToggleableTimeFormatter);

public:
    std::string Format(TimeSpan timeSpan) const override;
    /// Empty for a part that is switched off or hidden.
    std::string GetPart(TimeSpan timeSpan, TimePart part) const;
    std::string GetDaysPart(TimeSpan timeSpan) const { return GetPart(timeSpan, TimePart::Days); }
    std::string GetHoursPart(TimeSpan timeSpan) const { return GetPart(timeSpan, TimePart::Hours); }
    std::string GetMinutesPart(TimeSpan timeSpan) const { return GetPart(timeSpan, TimePart::Minutes); }
    std::string GetSecondsPart(TimeSpan timeSpan) const { return GetPart(timeSpan, TimePart::Seconds); }
    TimePart HighestEnabledPart() const;

private:
    struct PartOptions;
    PartOptions OptionsOf(TimePart part) const;

    std::string _Divider = " ";
    std::string _PartSuffix;  ///< Between a number and its unit.

    bool _EnableDays = true;
    ConditionalLocalizedString _DaysText{"d"};
    bool _LeadingZeroDays = false;
    bool _HideIfZeroDays = false;

    bool _EnableHours = true;
    ConditionalLocalizedString _HoursText{"h"};
    bool _LeadingZeroHours = false;
    bool _HideIfZeroHours = false;

    bool _EnableMinutes = true;
    ConditionalLocalizedString _MinutesText{"m"};
    bool _LeadingZeroMinutes = false;
    bool _HideIfZeroMinutes = false;

    bool _EnableSeconds = true;
    ConditionalLocalizedString _SecondsText{"s"};
    bool _LeadingZeroSeconds = false;
    bool _HideIfZeroSeconds = false;
};

}  // namespace Korrin::inline Utils::inline TimeFormatting
