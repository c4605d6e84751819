#pragma once

#include "Engine/Time/TimeSpan.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {

/// Something that the player holds an amount of. Every one in the content has a pocket in the global wallet.
class ABaseCurrencyDefinition : public AAnalyticsDefinition {
    REFLECTED(ABaseCurrencyDefinition);

public:
    /// Null when the id is blank or names a currency of another kind.
    template <class T = ABaseCurrencyDefinition>
    static Ref<T> FromSaveIDAs(std::string_view saveID) {
        return Cast<T>(FromSaveID(saveID));
    }

    /// Whether it is counted in ints; otherwise in doubles.
    virtual bool IsWhole() const = 0;
    /// What a new player has in the global wallet.
    double StartingAmount() const { return _StartingAmount; }
    std::string FormatValue(double value) const;

    /// Name, Description, Icon and Color.
    const VisualPresetBundle& Visual() const { return _Visual; }
    // Names of sound effects; may be empty.
    const std::string& IncreaseSound() const { return _IncreaseSound; }
    const std::string& DecreasedSound() const { return _DecreasedSound; }

private:
    static Ref<ABaseCurrencyDefinition> FromSaveID(std::string_view saveID);

    double _StartingAmount = 0;
    Ref<ABaseNumberFormatterDefinition> _Formatter;  ///< Without one, every digit is shown.
    VisualPresetBundle _Visual;
    std::string _IncreaseSound;
    std::string _DecreasedSound;
};

/// A currency that is counted in whole numbers.
class CurrencyDefinitionInt : public ABaseCurrencyDefinition {
    REFLECTED(CurrencyDefinitionInt);

public:
    bool IsWhole() const final { return true; }
};

/// A currency that has fractions.
class CurrencyDefinitionDouble : public ABaseCurrencyDefinition {
    REFLECTED(CurrencyDefinitionDouble);

public:
    bool IsWhole() const final { return false; }
};

/// The kind of currency that is counted in T.
template <class T>
using ACurrencyDefinition = std::conditional_t<std::is_same_v<T, int>, CurrencyDefinitionInt, CurrencyDefinitionDouble>;

/// A currency that refills up to a maximum, also while the game is closed. Gifts may take it beyond that.
class CurrencyDefinitionRegenInt : public CurrencyDefinitionInt {
    REFLECTED(CurrencyDefinitionRegenInt);

public:
    /// The largest authored maximum, which leaves room to raise it without overflowing.
    static constexpr int MOST_REGEN_MAX = 1'000'000;

    int BaseRegenMax() const { return _RegenMax; }
    int RegenMax() const { return _regenMax.value_or(_RegenMax); }
    /// Holds until ResetBaseValues or the next start.
    void SetRegenMax(int max);
    void ResetBaseValues();

    /// How much one step gives, and how long it takes.
    int RegenIncrement() const { return _RegenIncrement; }
    TimeSpan RegenInterval() const;

    Signal<> SignalOnRegenValuesChanged;

protected:
    void PlayModeEnded() override { _regenMax.reset(); }

private:
    int _RegenMax = 1;
    int _RegenPerDay = 1;
    int _RegenIncrement = 1;

    std::optional<int> _regenMax;
};

namespace GenericCurrencyUtility {
/// Up to two decimals, in the player's culture.
std::string FormatNumber(double value, bool useThousandsSeparator);
}  // namespace GenericCurrencyUtility

}  // namespace Korrin
