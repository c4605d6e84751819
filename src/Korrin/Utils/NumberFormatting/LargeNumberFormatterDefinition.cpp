/*
 * Applies the authored settings to LargeNumberFormatter and passes the result through
 * InPlayersCulture. The separator given there has to match the one that Convert was told to write.
 */
#include "Korrin/Utils/NumberFormatting/LargeNumberFormatterDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Helpers/FormatHelper.h"
#include "Korrin/Utils/NumberFormatting/LargeNumberFormatter.h"

namespace Korrin::inline Utils::inline NumberFormatting {

REFLECT(LargeNumberFormatterDefinition, ABaseNumberFormatterDefinition) {
    FIELD(_Threshold).Json("thresh");
    FIELD(_MinSignificantDigits).Json("sig");
    FIELD(_UseThousandSeparatorComma).Json("sep");
    FIELD(_ShortNotationLimit).Json("snLim");
    FIELD(_RoundingMode);
}

// Written as the plain formatter writes them, in the player's language: "12,4K" in German.
std::string LargeNumberFormatterDefinition::FormatValue(int value) const {
    return FormatHelper::InPlayersCulture(
        LargeNumberFormatter::Convert(value, _RoundingMode, _Threshold, _MinSignificantDigits,
                                      _UseThousandSeparatorComma, _ShortNotationLimit),
        _UseThousandSeparatorComma ? "," : "");
}

std::string LargeNumberFormatterDefinition::FormatValue(float value) const {
    // Every float is exact as a double, so sharing that overload loses nothing.
    return FormatValue(static_cast<double>(value));
}

std::string LargeNumberFormatterDefinition::FormatValue(double value) const {
    // Rounds while dividing, unlike the int overload. With Nearest and the default threshold,
    // 999,999,900 reads 1,000M here but 1,000,000K as an int, before the player's culture is
    // applied.
    return FormatHelper::InPlayersCulture(
        LargeNumberFormatter::Convert(value, _RoundingMode, static_cast<double>(_Threshold), _MinSignificantDigits,
                                      _UseThousandSeparatorComma, _ShortNotationLimit),
        _UseThousandSeparatorComma ? "," : "");
}

}  // namespace Korrin::inline Utils::inline NumberFormatting
