#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Entities {

/// What each level adds, from a level on until a later increment takes over.
template <class T>
struct Increment {
    REFLECTED_STRUCT_TEMPLATE(Increment, void) {
        FIELD(StartingLevel).Json("StartingLevel");
        FIELD(Amount).Json("Amount");
    }

    int StartingLevel = 1;
    T Amount{};
};

/// A value for each level: every level up to it adds the increment that is in force there.
/// `Increments: [{Amount: 100}, {StartingLevel: 3, Amount: 250}]` gives 100, 200, 450, 700.
template <class T>
struct AIncrementalValue {
    REFLECTED_STRUCT_TEMPLATE(AIncrementalValue, void) { FIELD(Increments).Json("Increments"); }

    std::vector<Increment<T>> Increments;  ///< In any order. Of two for one level, the later counts.

protected:
    /// In floating point, where a high level cannot overflow.
    template <class ToNumber>
    double Sum(int level, ToNumber toNumber) const {
        std::vector<Increment<T>> sorted = Increments;
        std::ranges::stable_sort(sorted, {}, &Increment<T>::StartingLevel);
        double sum = 0;
        double end = level + 1.0;
        for (auto increment = sorted.rbegin(); increment != sorted.rend(); ++increment) {
            if (increment->StartingLevel >= end) continue;
            sum += (end - increment->StartingLevel) * toNumber(increment->Amount);
            end = increment->StartingLevel;
        }
        return sum;
    }
};

/// A whole number for each level. It stops at the ends of its type.
struct IncrementalIntValue : AIncrementalValue<int> {
    REFLECTED_STRUCT(IncrementalIntValue);

    int GetAmount(int level) const;
};

/// A duration for each level.
struct IncrementalTimeSpanValue : AIncrementalValue<UTimeSpan> {
    REFLECTED_STRUCT(IncrementalTimeSpanValue);

    TimeSpan GetAmount(int level) const;
};

/// A price or a payout for each level.
struct IncrementalCurrencyAmount : IncrementalIntValue {
    REFLECTED_STRUCT(IncrementalCurrencyAmount);

    CurrencyAmount GetAmount(int level) const;

    Ref<ABaseCurrencyDefinition> Currency;
};

}  // namespace Entities
