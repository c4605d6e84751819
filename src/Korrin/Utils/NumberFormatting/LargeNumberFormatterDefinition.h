#pragma once

#include "Korrin/Utils/Helpers/MathHelper.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Korrin::inline Utils::inline NumberFormatting {

/// Writes big amounts compactly: 1,234K, 1.5M, 2.5AA.
class LargeNumberFormatterDefinition : public ABaseNumberFormatterDefinition {
    REFLECTED(LargeNumberFormatterDefinition);

public:
    std::string FormatValue(int value) const override;
    std::string FormatValue(float value) const override;
    std::string FormatValue(double value) const override;

private:
    int _Threshold = 1'000'000;  ///< 0 or less: never abbreviate.
    int _MinSignificantDigits = 2;
    bool _UseThousandSeparatorComma = true;
    int _ShortNotationLimit = 0;  ///< The most divisions by 1000; 0: no limit.
    RoundingMode _RoundingMode = RoundingMode::Floor;
};

}  // namespace Korrin::inline Utils::inline NumberFormatting
