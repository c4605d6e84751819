#pragma once

#include <type_traits>

#include "Engine/Core/TypeName.h"
#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Text;
}

namespace Korrin {

class ABaseNumberFormatterDefinition;
class AToggleableBehaviour;

/// The part of a view that shows an exact amount or a range. In its formats {0} and {1} are the bounds, and {2} to {4}
/// the terms.
class MinMaxDisplay {
public:
    REFLECTED_STRUCT(MinMaxDisplay);

    void UpdateDisplay(double min, double max) const;
    void UpdateDisplay(double value) const;
    /// Exactly one, as a lone item that the authors may choose not to count.
    static bool IsEqualToOne(double value) { return value == 1; }

    /// Through the number formatter, which takes an int, a float or a double; any other number is logged and written
    /// as a plain number, as it is without a formatter.
    template <class V>
    std::string GetFormattedValue(V value) const {
        if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, double>) {
            return FormatValue(value);
        } else {
            return FormatUnsupported(static_cast<double>(value), ShortTypeName<V>());
        }
    }

private:
    void SetVisibility(bool visible) const;
    void UpdateFirstAndSecondText(double min, double max) const;
    void Write(const Weak<Text>& text, const std::string& format, double min, double max) const;
    std::string FormatValue(int value) const;
    std::string FormatValue(float value) const;
    std::string FormatValue(double value) const;
    std::string FormatUnsupported(double value, const std::string& typeName) const;

    Weak<Text> _FirstText;
    std::string _FirstFormat = "{2} {0}";
    Weak<Text> _SecondText;
    std::string _SecondFormat = "{3} {1}";
    Weak<Text> _ExactAmountText;
    std::string _ExactAmountFormat = "{0} x";
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;
    bool _UseThousandsSeparator = true;  ///< Where there is no formatter.
    bool _HideWhenAmountIsOne = false;
    Weak<AToggleableBehaviour> _DisplayToggle;
    Weak<AToggleableBehaviour> _ExactAmountToggle;
    LocalizedString _Term2;
    LocalizedString _Term3;
    LocalizedString _Term4;
};

using FloatMinMaxDisplay = MinMaxDisplay;
using DoubleMinMaxDisplay = MinMaxDisplay;

}  // namespace Korrin
