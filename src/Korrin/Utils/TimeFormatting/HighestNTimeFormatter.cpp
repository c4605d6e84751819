/*
 * Format narrows a view of TIME_PARTS from both ends, then has GetPartFormatted write what remains
 * and joins the texts. Validate reports a bad count as a content check, while Format itself throws
 * only for a negative one.
 */
#include "Korrin/Utils/TimeFormatting/HighestNTimeFormatter.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Utils::inline TimeFormatting {

REFLECT(HighestNTimeFormatter, ATimeFormatter) {
    type.Check(&HighestNTimeFormatter::Validate);
    FIELD(_PartsCount);
    FIELD(_RemoveTrailingZeroes);
    FIELD(_Divider);
    FIELD(_PartSuffix);
    FIELD(_LeadingZero);
    FIELD(_DaysText);
    FIELD(_HoursText);
    FIELD(_MinutesText);
    FIELD(_SecondsText);
}

std::string HighestNTimeFormatter::Format(TimeSpan timeSpan) const {
    // The cast to size_t below would turn a negative count into a huge one and let every part
    // through.
    if (_PartsCount < 0) throw std::out_of_range("PartsCount is negative");
    std::span<const TimePart> parts = TIME_PARTS;
    while (parts.size() > 1 && GetPartRaw(timeSpan, parts.front()) < 1) parts = parts.subspan(1);
    parts = parts.first(std::min<size_t>(_PartsCount, parts.size()));
    // Runs after the cut, so 1d 0h 5m with two parts becomes "1d"; zeroes between kept parts stay.
    while (_RemoveTrailingZeroes && parts.size() > 1 && GetPartRaw(timeSpan, parts.back()) == 0) {
        parts = parts.first(parts.size() - 1);
    }

    std::vector<std::string> texts;
    for (const TimePart part : parts) texts.push_back(GetPartFormatted(timeSpan, part));
    return Strings::Join(texts, _Divider);
}

std::string HighestNTimeFormatter::GetPartFormatted(TimeSpan timeSpan, TimePart part) const {
    const int number = GetPartRaw(timeSpan, part);
    // Indexed by TimePart, so the order must match that enum.
    const std::array units{&_DaysText, &_HoursText, &_MinutesText, &_SecondsText};
    return WritePart(number, _LeadingZero, _PartSuffix, units[static_cast<size_t>(part)]->Value());
}

void HighestNTimeFormatter::Validate(ContentCheck& check) const {
    if (_PartsCount < 1 || _PartsCount > std::ssize(TIME_PARTS)) check.Report("PartsCount must be from 1 to 4");
}

}  // namespace Korrin::inline Utils::inline TimeFormatting
