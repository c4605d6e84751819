/*
 * Turns a duration into clock text by passing it to DateTimeHelper with the divider, which is the
 * one setting this formatter holds.
 */
#include "Korrin/Utils/TimeFormatting/DigitalTimeFormatter.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Helpers/DateTimeHelper.h"

namespace Korrin::inline Utils::inline TimeFormatting {

REFLECT(DigitalTimeFormatter, ATimeFormatter) {
    FIELD(_Divider);
}

std::string DigitalTimeFormatter::Format(TimeSpan timeSpan) const {
    return DateTimeHelper::TimeSpanToIntervalDigital(timeSpan, _Divider);
}

}  // namespace Korrin::inline Utils::inline TimeFormatting
