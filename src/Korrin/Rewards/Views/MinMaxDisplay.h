#pragma once

#include <type_traits>

#include "Engine/Core/TypeName.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {

class AToggleableBehaviour;

/// The part of a view that shows an exact amount or a range (MinMaxDisplay<T> for bounds of T, a float or a double;
/// MinMaxDisplay<> is any of them, and what the views that show counts embed). In its formats {0} and {1} are the
/// bounds, and {2} to {4} the terms.
template <class T = void>
class MinMaxDisplay;

template <>
class MinMaxDisplay<void> {
public:
    REFLECTED_STRUCT(MinMaxDisplay);

    virtual ~MinMaxDisplay() = default;

    void UpdateDisplay(double min, double max) const;
    void UpdateDisplay(double value) const;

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

protected:
    /// Exactly one, as a lone item that the authors may choose not to count. The typed forms judge it in their own
    /// kind of number.
    virtual bool IsOne(double value) const { return value == 1; }
    /// A bound as the formatter writes it. The typed forms hand it over in their own kind of number, since a formatter
    /// may round a float otherwise than the double it widens to.
    virtual std::string FormatBound(double value) const { return GetFormattedValue(value); }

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

/// Bounds of T.
template <class T>
class MinMaxDisplay : public MinMaxDisplay<> {
public:
    REFLECTED_STRUCT_TEMPLATE(MinMaxDisplay, MinMaxDisplay<>) {}

    void UpdateDisplay(T min, T max) const {
        MinMaxDisplay<>::UpdateDisplay(static_cast<double>(min), static_cast<double>(max));
    }
    void UpdateDisplay(T value) const { MinMaxDisplay<>::UpdateDisplay(static_cast<double>(value)); }
    virtual bool IsEqualToOne(T value) const = 0;

private:
    bool IsOne(double value) const final { return IsEqualToOne(static_cast<T>(value)); }
    std::string FormatBound(double value) const final { return GetFormattedValue(static_cast<T>(value)); }
};

struct FloatMinMaxDisplay final : MinMaxDisplay<float> {
    REFLECTED_STRUCT(FloatMinMaxDisplay);

    bool IsEqualToOne(float value) const override { return value == 1; }
};

struct DoubleMinMaxDisplay final : MinMaxDisplay<double> {
    REFLECTED_STRUCT(DoubleMinMaxDisplay);

    bool IsEqualToOne(double value) const override { return value == 1; }
};

}  // namespace Korrin
