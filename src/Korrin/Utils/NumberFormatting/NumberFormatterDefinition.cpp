/*
 * Builds a display text in steps: Compose answers NaN, adjusts the value, then has the sign and
 * the number appended to a buffer and returns a copy of it. Digits chooses between abbreviated,
 * whole and decimal writing. The buffer is static and has no lock, so formatting has to stay on
 * one thread.
 */
#include "Korrin/Utils/NumberFormatting/NumberFormatterDefinition.h"

#include <limits>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Helpers/FormatHelper.h"
#include "Korrin/Utils/NumberFormatting/LargeNumberFormatter.h"
#include "Korrin/Utils/NumericUtils/Operator.h"

namespace Korrin::inline Utils::inline NumberFormatting {

REFLECT(NumberFormatterDefinition, ABaseNumberFormatterDefinition) {
    FIELD(_AddPrefix);
    FIELD(_Prefix);
    FIELD(_AddSuffix);
    FIELD(_Suffix);
    FIELD(_AddThousandsSeparator);
    FIELD(_ThousandsSeparator);
    FIELD(_RoundingMode);
    FIELD(_MinDecimalDigits).Alias("_MinForcedDecimalDigits");
    FIELD(_MaxDecimalDigits);
    FIELD(_WholeFrom);
    FIELD(_ForcedSign);
    FIELD(_Magnitude);
    FIELD(_MultiplyBy100);
    FIELD(_AsChange);
    FIELD(_LargeNumberNotation);
    FIELD(_Threshold).With(Tooltip("Values lower than Threshold will not be modified"));
    FIELD(_MinSignificantDigits);
    FIELD(_NaNString);
}

template <class Number>
std::string NumberFormatterDefinition::Compose(Number value) const {
    // Answered first, so the placeholder carries no sign, prefix or suffix.
    if (std::isnan(value)) return _NaNString;
    // Subtracted before scaling: a factor of 0.65 becomes -0.35 and then -35, while the other
    // order would give 64.
    if (_AsChange) value = Operator::Subtract(value, 1);
    if (_MultiplyBy100) value = Operator::Multiply(value, 100);
    // Comes last so that it also turns a change positive. The lowest int stays negative, since
    // negating it would overflow.
    if (_Magnitude && value < 0 && value > std::numeric_limits<Number>::lowest()) value = -value;

    _stringBuilder.clear();
    // Judged before rounding, so a -0.2 that rounds to 0 still gets no forced plus, while an exact
    // 0 gets one.
    ProcessSign(_stringBuilder, value < 0);
    ProcessNumber(_stringBuilder, value);
    return _stringBuilder;
}

void NumberFormatterDefinition::ProcessSign(std::string& text, bool negative) const {
    // A negative number writes its own minus.
    if (_ForcedSign && !negative) text += '+';
}

void NumberFormatterDefinition::ProcessOtherOptions(std::string& text) const {
    // Inserted at the front, which puts the prefix before a forced sign that is already in the
    // buffer.
    if (_AddPrefix) text.insert(0, _Prefix);
    if (_AddSuffix) text += _Suffix;
}

template <class Number>
void NumberFormatterDefinition::ProcessNumber(std::string& text, Number value) const {
    text += Digits(value);
    ProcessOtherOptions(text);
}

template <class Number>
std::string NumberFormatterDefinition::Digits(Number value) const {
    const std::string_view separator = _AddThousandsSeparator ? _ThousandsSeparator : std::string_view();
    if (_LargeNumberNotation) {
        // Gives nothing for negative values, so -5,000,000 is written in full unless _Magnitude
        // has made it positive.
        const auto brief = LargeNumberFormatter::TryConvertNotation(value, _RoundingMode, _Threshold,
                                                                    _MinSignificantDigits, _MinDecimalDigits);
        if (brief) {
            return FormatHelper::InPlayersCulture(
                       FormatHelper::FormatNumber(brief->Number, _MinDecimalDigits, separator), separator) +
                   brief->Notation;
        }
    }
    // Tests the size before rounding: from 10 on, -12.5 counts as whole, while 9.96 keeps its
    // decimals.
    const bool whole = _WholeFrom > 0 && std::abs(static_cast<double>(value)) >= _WholeFrom;
    const int minDecimals = whole ? 0 : _MinDecimalDigits;
    if constexpr (std::floating_point<Number>) {
        // Without a mode the decimals would stay, so a whole value falls back to Nearest. The
        // maximum keeps _MaxDecimalDigits from cutting below the forced decimals.
        value = MathHelper::Round(value, whole ? 0 : std::max(_MinDecimalDigits, _MaxDecimalDigits),
                                  whole && _RoundingMode == RoundingMode::None ? RoundingMode::Nearest : _RoundingMode);
    }
    return FormatHelper::InPlayersCulture(FormatHelper::FormatNumber(value, minDecimals, separator), separator);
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

}  // namespace Korrin::inline Utils::inline NumberFormatting
