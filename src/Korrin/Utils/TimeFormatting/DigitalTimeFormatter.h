#pragma once

#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"

namespace Korrin::inline Utils::inline TimeFormatting {

/// Writes a duration as a clock: 05:07, 02:05:07, 01:00:05:07.
class DigitalTimeFormatter : public ATimeFormatter {
    REFLECTED(DigitalTimeFormatter);

public:
    std::string Format(TimeSpan timeSpan) const override;

private:
    std::string _Divider = ":";
};

}  // namespace Korrin::inline Utils::inline TimeFormatting
