/*
 * Builds the text from TIME_PARTS, asking GetPart for each one and joining those that are not
 * empty. GetPart takes its settings from OptionsOf and its number either from the part alone or,
 * for the largest enabled part, from the whole duration. The part getters therefore give the same
 * pieces that Format joins.
 */
#include "Korrin/Utils/TimeFormatting/ToggleableTimeFormatter.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Utils::inline TimeFormatting {

REFLECT(ToggleableTimeFormatter, ATimeFormatter) {
    FIELD(_Divider);
    FIELD(_PartSuffix);
    FIELD(_EnableDays);
    FIELD(_DaysText);
    FIELD(_LeadingZeroDays);
    FIELD(_HideIfZeroDays);
    FIELD(_EnableHours);
    FIELD(_HoursText);
    FIELD(_LeadingZeroHours);
    FIELD(_HideIfZeroHours);
    FIELD(_EnableMinutes);
    FIELD(_MinutesText);
    FIELD(_LeadingZeroMinutes);
    FIELD(_HideIfZeroMinutes);
    FIELD(_EnableSeconds);
    FIELD(_SecondsText);
    FIELD(_LeadingZeroSeconds);
    FIELD(_HideIfZeroSeconds);
}

// One part's settings gathered for a call. Text refers to the formatter's own member, so the
// options must not outlive the formatter.
struct ToggleableTimeFormatter::PartOptions {
    bool Enabled;
    const ConditionalLocalizedString& Text;
    bool LeadingZero;
    bool HideIfZero;
    int64_t TicksPerUnit;
};

std::string ToggleableTimeFormatter::Format(TimeSpan timeSpan) const {
    std::vector<std::string> texts;
    for (const TimePart part : TIME_PARTS) texts.push_back(GetPart(timeSpan, part));
    // Without this, a hidden part would leave a doubled or stray divider in the joined text.
    std::erase(texts, "");
    return Strings::Join(texts, _Divider);
}

std::string ToggleableTimeFormatter::GetPart(TimeSpan timeSpan, TimePart part) const {
    const int component = GetPartRaw(timeSpan, part);
    const PartOptions options = OptionsOf(part);
    // With days off, 1d 2h 3m gives 26 for hours, from the total ticks, and 3 for minutes, from
    // the component.
    const int64_t number = part == HighestEnabledPart() ? timeSpan.Ticks() / options.TicksPerUnit : component;
    // Zero is judged on the number shown: the highest part carries the parts above it, and 24h must not vanish.
    if (!options.Enabled || (options.HideIfZero && number == 0)) return {};
    return WritePart(number, options.LeadingZero, _PartSuffix, options.Text.Value());
}

TimePart ToggleableTimeFormatter::HighestEnabledPart() const {
    for (const TimePart part : TIME_PARTS) {
        if (OptionsOf(part).Enabled) return part;
    }
    // Reached when all parts are off; GetPart still returns an empty text then, as Seconds is not
    // enabled either.
    return TimePart::Seconds;
}

ToggleableTimeFormatter::PartOptions ToggleableTimeFormatter::OptionsOf(TimePart part) const {
    // The rows are indexed by TimePart and must keep its order.
    const PartOptions options[] = {
        {_EnableDays, _DaysText, _LeadingZeroDays, _HideIfZeroDays, TimeSpan::TICKS_PER_DAY},
        {_EnableHours, _HoursText, _LeadingZeroHours, _HideIfZeroHours, TimeSpan::TICKS_PER_HOUR},
        {_EnableMinutes, _MinutesText, _LeadingZeroMinutes, _HideIfZeroMinutes, TimeSpan::TICKS_PER_MINUTE},
        {_EnableSeconds, _SecondsText, _LeadingZeroSeconds, _HideIfZeroSeconds, TimeSpan::TICKS_PER_SECOND},
    };
    return options[static_cast<size_t>(part)];
}

}  // namespace Korrin::inline Utils::inline TimeFormatting
