#include "Korrin/Utils/NumberFormatting/NumberFormatterDefinition.h"

#include <limits>

#include "Engine/Format/Culture.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Helpers/FormatHelper.h"
#include "Korrin/Utils/NumberFormatting/LargeNumberFormatter.h"
#include "Korrin/Utils/NumericUtils/Operator.h"

namespace Korrin {

REFLECT(NumberFormatterDefinition, ABaseNumberFormatterDefinition) {
    FIELD(_AddPrefix);
    FIELD(_Prefix);
    FIELD(_AddSuffix);
    FIELD(_Suffix);
    FIELD(_AddThousandsSeparator);
    FIELD(_ThousandsSeparator);
    FIELD(_RoundingMode);
    FIELD(_MinDecimalDigits);
    FIELD(_MaxDecimalDigits);
    FIELD(_ForcedSign);
    FIELD(_Magnitude);
    FIELD(_MultiplyBy100);
    FIELD(_LargeNumberNotation);
    FIELD(_Threshold);
    FIELD(_MinSignificantDigits);
    FIELD(_NaNString);
}

template <class Number>
std::string NumberFormatterDefinition::Compose(Number value) const {
    if (std::isnan(value)) return _NaNString;
    if (_MultiplyBy100) value = Operator::Multiply(value, 100);
    if (_Magnitude && value < 0 && value > std::numeric_limits<Number>::lowest()) value = -value;

    std::string text = _AddPrefix ? _Prefix : "";
    if (_ForcedSign && value >= 0) text += '+';
    text += Digits(value);
    if (_AddSuffix) text += _Suffix;
    return text;
}

namespace {

/// The digits as the player's language writes them: "2,5" in German. A group separator that would read as the decimal
/// comma becomes the language's own.
std::string InPlayersCulture(std::string text, std::string_view groups) {
    const Culture& culture = Culture::Current();
    if (culture.decimalSeparator.empty() || culture.decimalSeparator == ".") return text;
    const size_t point = text.rfind('.');
    if (!groups.empty() && groups == culture.decimalSeparator) {
        text = Strings::Replace(text.substr(0, std::min(point, text.size())), groups, culture.groupSeparator) +
               (point == std::string::npos ? "" : text.substr(point));
    }
    if (const size_t at = text.rfind('.'); at != std::string::npos && text.find_first_of("EIN") == std::string::npos)
        text.replace(at, 1, culture.decimalSeparator);
    return text;
}

}  // namespace

template <class Number>
std::string NumberFormatterDefinition::Digits(Number value) const {
    const std::string_view separator = _AddThousandsSeparator ? _ThousandsSeparator : std::string_view();
    if (_LargeNumberNotation) {
        const auto brief = LargeNumberFormatter::TryConvertNotation(value, _RoundingMode, _Threshold,
                                                                    _MinSignificantDigits, _MinDecimalDigits);
        if (brief) {
            return InPlayersCulture(FormatHelper::FormatNumber(brief->Number, _MinDecimalDigits, separator),
                                    separator) +
                   brief->Notation;
        }
    }
    if constexpr (std::floating_point<Number>) {
        value = MathHelper::Round(value, std::max(_MinDecimalDigits, _MaxDecimalDigits), _RoundingMode);
    }
    return InPlayersCulture(FormatHelper::FormatNumber(value, _MinDecimalDigits, separator), separator);
}

std::string NumberFormatterDefinition::FormatValue(int value) const {
    return Compose(value);
}
std::string NumberFormatterDefinition::FormatValue(float value) const {
    return Compose(value);
}
std::string NumberFormatterDefinition::FormatValue(double value) const {
    return Compose(value);
}

}  // namespace Korrin
