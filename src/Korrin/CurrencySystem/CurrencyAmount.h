#pragma once

#include <span>

#include "Engine/Math/Math.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"

namespace Korrin {

/// So much of one currency, as a plain value: `{coins, 50}` in code, `{Currency: Currencies/Coins, Amount: 50}` in
/// content. An amount of a whole currency always reads as an int. Without a currency it is "no amount", and free.
class CurrencyAmount {
public:
    REFLECTED_STRUCT(CurrencyAmount);

    CurrencyAmount() = default;
    CurrencyAmount(Ref<ABaseCurrencyDefinition> currency, double value)
        : _Currency(std::move(currency)), _Amount(value) {}

    explicit operator bool() const { return static_cast<bool>(_Currency); }
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const { return _Currency; }

    /// As an int, rounded to nearest.
    int Value() const { return Math::RoundToInt(_Amount); }
    template <class T>
    T GetValue() const {
        if constexpr (std::is_same_v<T, int>) {
            return Value();
        } else {
            return static_cast<T>(IsWhole() ? Value() : _Amount);
        }
    }
    bool IsWhole() const { return !_Currency || _Currency->IsWhole(); }
    bool IsFree() const { return !_Currency || GetValue<double>() == 0; }
    bool IsNegative() const { return GetValue<double>() < 0; }

    CurrencyAmount CopyWithValue(double value) const { return {_Currency, value}; }
    /// These two log an amount of another currency, and leave it out.
    [[nodiscard]] CurrencyAmount Add(const CurrencyAmount& other) const;
    [[nodiscard]] CurrencyAmount Subtract(const CurrencyAmount& other) const;
    /// A whole amount is multiplied in the factor's precision and rounded to nearest; it throws if that is no int.
    [[nodiscard]] CurrencyAmount Multiply(double factor) const;
    [[nodiscard]] CurrencyAmount Multiply(float factor) const;
    [[nodiscard]] CurrencyAmount Multiply(int factor) const { return Multiply(static_cast<double>(factor)); }

    /// By value alone. A whole and a fractional amount do not compare: that is logged, and gives -1.
    int CompareTo(const CurrencyAmount& other) const;
    /// The same currency and the same value.
    bool operator==(const CurrencyAmount& other) const;

    /// The value as the player reads it.
    std::string Formatted() const;
    std::string ToString() const;

    /// One amount for each currency, in the order of first mention. Free amounts are left out.
    static std::vector<CurrencyAmount> SumUp(std::span<const CurrencyAmount> amounts);

private:
    Ref<ABaseCurrencyDefinition> _Currency;
    double _Amount = 0;
};

/// A step in a pocket's real or shown balance.
struct CurrencyChange {
    double ChangeDelta = 0;
    double CurrentValue = 0;

    int GetCompareToZero() const { return (ChangeDelta > 0) - (ChangeDelta < 0); }
    CurrencyAmount GetAsCurrencyAmount(Ref<ABaseCurrencyDefinition> currency) const {
        return {std::move(currency), ChangeDelta};
    }
};

}  // namespace Korrin
