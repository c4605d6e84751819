#pragma once

#include "Korrin/Localization/ConditionalLocalizedString.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"

namespace Engine {
class ContentCheck;
}

namespace Korrin::inline Utils::inline TimeFormatting {

/// Writes a few parts, from the largest that is not zero: "1d 2h", "45s".
class HighestNTimeFormatter : public ATimeFormatter {
    REFLECTED(HighestNTimeFormatter);

public:
    std::string Format(TimeSpan timeSpan) const override;
    std::string GetPartFormatted(TimeSpan timeSpan, TimePart part) const;

private:
    void Validate(ContentCheck& check) const;

    int _PartsCount = 2;  ///< 1 to 4.
    bool _RemoveTrailingZeroes = false;
    std::string _Divider = " ";
    std::string _PartSuffix;  ///< Between a number and its unit.
    bool _LeadingZero = false;
    ConditionalLocalizedString _DaysText{"d"};
    ConditionalLocalizedString _HoursText{"h"};
    ConditionalLocalizedString _MinutesText{"m"};
    ConditionalLocalizedString _SecondsText{"s"};
};

}  // namespace Korrin::inline Utils::inline TimeFormatting
