#pragma once

#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Korrin {

/// A price, or a payout, for each level.
class ALevelPricingDefinition : public SavedDefinition {
    REFLECTED(ALevelPricingDefinition);

public:
    virtual CurrencyAmount GetPrice(int level) const = 0;
};

/// Each level costs what the one before did, plus the increment in force at it.
///
///     !IncrementLevelPricingDefinition
///     Currency: Currencies/Coins
///     LevelData: [{Level: 1, Increment: 50}, {Level: 4, Increment: 100}]  # 50, 100, 150, 250, 350...
class IncrementLevelPricingDefinition : public ALevelPricingDefinition {
    REFLECTED(IncrementLevelPricingDefinition);

public:
    /// An increment that is in force from its level on.
    struct LevelData {
        REFLECTED_STRUCT(LevelData);

        LevelData() = default;
        LevelData(int level, int increment) : _Level(level), _Increment(increment) {}

        int Level() const { return _Level; }
        int Increment() const { return _Increment; }
        /// Entries are ordered by their level.
        bool operator<(const LevelData& other) const { return _Level < other._Level; }

    private:
        int _Level = 1;
        int _Increment = 0;
    };

    CurrencyAmount GetPrice(int level) const override { return {_Currency, 1.0 * SumIncrements(_LevelData, level)}; }
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const { return _Currency; }

    /// Counts from level 1, or from the lowest entry if that is lower; that entry also covers the levels before it.
    static int SumIncrements(std::vector<LevelData> entries, int level);

private:
    Ref<ABaseCurrencyDefinition> _Currency;
    std::vector<LevelData> _LevelData;
};

}  // namespace Korrin
