/*
 * Arithmetic, comparison and text for amounts of a currency. Nothing here changes an amount in
 * place: each operation returns a new one, and a mismatch is logged and not thrown. Apart from
 * Multiply's fractional case, values are taken as they read, so a whole currency is rounded before
 * it is used.
 */
#include "Korrin/CurrencySystem/CurrencyAmount.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/NumericUtils/Operator.h"

namespace Korrin {

REFLECT_STRUCT(CurrencyAmount) {
    FIELD(_Currency).Json("Currency");
    FIELD(_Amount).Json("Amount");
}

CurrencyAmount CurrencyAmount::Add(const CurrencyAmount& other) const {
    if (other._Currency == _Currency) return CopyWithValue(GetValue<double>() + other.GetValue<double>());
    Debug::LogError("Attempted to add incompatible currency!");
    return *this;
}

CurrencyAmount CurrencyAmount::Subtract(const CurrencyAmount& other) const {
    if (other._Currency == _Currency) return CopyWithValue(GetValue<double>() - other.GetValue<double>());
    Debug::LogError("Attempted to subtract incompatible currency!");
    return *this;
}

CurrencyAmount CurrencyAmount::Multiply(double factor) const {
    // A whole amount is rounded before the multiplication as well: a stored 2.6 reads as 3, and
    // times 2 gives 6, not 5.
    return CopyWithValue(IsWhole() ? Operator::Multiply(Value(), factor) : _Amount * factor);
}

CurrencyAmount CurrencyAmount::Multiply(float factor) const {
    return CopyWithValue(IsWhole() ? Operator::Multiply(Value(), factor) : _Amount * factor);
}

int CurrencyAmount::CompareTo(const CurrencyAmount& other) const {
    // Two whole currencies do compare, even different ones: 5 coins and 5 gems give 0, though
    // operator== tells them apart.
    if (IsWhole() == other.IsWhole()) return Operator::CompareTo(GetValue<double>(), other.GetValue<double>());
    Debug::LogError("Attempted to compare incompatible currencies!");
    return -1;
}

bool CurrencyAmount::operator==(const CurrencyAmount& other) const {
    return _Currency == other._Currency && GetValue<double>() == other.GetValue<double>();
}

std::string CurrencyAmount::Formatted() const {
    return _Currency ? _Currency->FormatValue(GetValue<double>()) : std::string();
}

std::string CurrencyAmount::ToString() const {
    return _Currency ? fmt::format("{} {}", GetValue<double>(), _Currency->UniqueID()) : "nothing";
}

std::vector<CurrencyAmount> CurrencyAmount::SumUp(std::span<const CurrencyAmount> amounts) {
    std::vector<CurrencyAmount> sums;
    for (const CurrencyAmount& amount : amounts) {
        // Goes by the value as read, so 0.4 of a whole currency is dropped as well.
        if (amount.IsFree()) continue;
        auto sum = std::ranges::find(sums, amount._Currency, &CurrencyAmount::_Currency);
        // Starts from zero, so that the line below serves first and later mentions alike. Coins 5,
        // gems 2, coins 3 give coins 8, gems 2; coins 5 and -5 leave an entry of 0.
        if (sum == sums.end()) sum = sums.insert(sum, amount.CopyWithValue(0));
        *sum = sum->Add(amount);
    }
    return sums;
}

}  // namespace Korrin
