#pragma once

#include "Korrin/Utils/Helpers/MathHelper.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Korrin::inline Utils::inline NumberFormatting {

/// The general formatter. Its text reads: prefix, sign, digits, notation, suffix.
class NumberFormatterDefinition : public ABaseNumberFormatterDefinition {
    REFLECTED(NumberFormatterDefinition);

public:
    std::string FormatValue(int value) const override;
    std::string FormatValue(float value) const override;
    std::string FormatValue(double value) const override;

private:
    template <class Number>
    std::string Compose(Number value) const;
    /// The digits, grouped and padded, with their notation; then the prefix and the suffix.
    template <class Number>
    void ProcessNumber(std::string& text, Number value) const;
    template <class Number>
    std::string Digits(Number value) const;
    void ProcessSign(std::string& text, bool negative) const;
    /// The prefix and the suffix.
    void ProcessOtherOptions(std::string& text) const;

    /// Every formatter writes into this one, so that a text shown every frame does not grow a new buffer each time.
    static inline std::string _stringBuilder;

    bool _AddPrefix = false;
    std::string _Prefix;
    bool _AddSuffix = false;
    std::string _Suffix;
    bool _AddThousandsSeparator = false;
    std::string _ThousandsSeparator;
    RoundingMode _RoundingMode = RoundingMode::None;
    int _MinDecimalDigits = 0;  ///< Always shown.
    int _MaxDecimalDigits = 0;  ///< Has no effect without a rounding mode.
    /// From this size on (0: never) a value drops its decimals, so that a stat reads 12 while 5.5 keeps its half.
    double _WholeFrom = 0;
    bool _ForcedSign = false;
    /// Shows only how large the value is, for a cut that is a gain: a reload time's -4% reads +4% with a forced sign.
    bool _Magnitude = false;
    bool _MultiplyBy100 = false;
    /// A factor shows as the change that it makes, so that a cut to 0.65 of a stat reads as -35% beside the cuts in
    /// percent, with MultiplyBy100 and a suffix.
    bool _AsChange = false;
    bool _LargeNumberNotation = false;
    double _Threshold = 1'000'000;  ///< Lower values are not abbreviated.
    int _MinSignificantDigits = 2;
    std::string _NaNString = "-";
};

}  // namespace Korrin::inline Utils::inline NumberFormatting
