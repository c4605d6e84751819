#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Entities {

class EquipmentItemInstance;

/// An amount by level.
template <class T>
class ALevelingFormula : public virtual Object {
public:
    virtual T Evaluate(int level) const = 0;
};

/// An int amount by level; the kind that prices are made of.
class AIntLevelingFormula : public ALevelingFormula<int> {
    REFLECTED(AIntLevelingFormula);
};

/// BaseValue + level * LevelFactor.
class LinearLevelingFormula final : public AIntLevelingFormula {
    REFLECTED(LinearLevelingFormula);

public:
    int Evaluate(int level) const override;

private:
    int _BaseValue = 0;
    int _LevelFactor = 1;
};

/// The soft-currency price of an equipment level: a base, a linear part, a triangular part and a half-level part. Every
/// division truncates toward zero, so a negative level is priced without surprise (level -3 costs 107 by default).
/// Like the linear formula, it saturates at the limits of an int, so that a level read from a damaged save prices as
/// "more than anyone holds" instead of wrapping round to a bargain.
class EquipmentSoftCurrencyPriceScalingPreset final : public AIntLevelingFormula {
    REFLECTED(EquipmentSoftCurrencyPriceScalingPreset);

public:
    int Evaluate(int level) const override;

private:
    int _BaseValue = 102;
    int _LevelFactor = 1;
    int _LevelSumFactor = 3;
    int _HalfLevelFactor = 1;
};

/// One currency of a level-up price.
class LevelUpCurrencyPreset {
public:
    REFLECTED_STRUCT(LevelUpCurrencyPreset);

    const Ref<ABaseCurrencyDefinition>& Currency() const { return _Currency; }
    /// Nothing without a formula.
    std::optional<int> TryGetValue(int level) const;
    /// Nothing without a currency or a formula.
    std::optional<CurrencyAmount> TryGetPrice(int level) const;

private:
    Ref<ABaseCurrencyDefinition> _Currency;
    Ref<AIntLevelingFormula> _LevelingFormula;
};

/// What raising an equipment item costs, one amount per currency.
class ALevelUpPricingDefinition : public SavedDefinition {
    REFLECTED(ALevelUpPricingDefinition);

public:
    /// At the item's own level: the price of its next level.
    virtual std::vector<CurrencyAmount> GetPricing(const EquipmentItemInstance* item) const = 0;
    virtual std::vector<CurrencyAmount> GetPricing(const EquipmentItemInstance* item, int forLevel) const = 0;
    /// The sum over levels 1 to upToLevel, per currency.
    virtual std::vector<CurrencyAmount> GetTotalPricing(const EquipmentItemInstance* item, int upToLevel) const = 0;
};

/// A list of currencies, each with its formula. The amounts come in the authored order, which callers rely on: the
/// item's blueprints first, the soft currency second.
class LevelUpPricingDefinition final : public ALevelUpPricingDefinition {
    REFLECTED(LevelUpPricingDefinition);

public:
    std::vector<CurrencyAmount> GetPricing(const EquipmentItemInstance* item) const override;
    std::vector<CurrencyAmount> GetPricing(const EquipmentItemInstance* item, int forLevel) const override;
    std::vector<CurrencyAmount> GetTotalPricing(const EquipmentItemInstance* item, int upToLevel) const override;
    const std::vector<LevelUpCurrencyPreset>& PricingPerCurrency() const { return _PricingPerCurrency; }

private:
    /// The quick upgrade orders by the second entry: the soft currency belongs there and nowhere else.
    void CheckSoftCurrency(ContentCheck& check) const;

    std::vector<LevelUpCurrencyPreset> _PricingPerCurrency;
};

/// A value that steps by ValueIncrement every LevelIncrement levels from BaseLevel on.
struct LevelUpPricePreset {
    REFLECTED_STRUCT(LevelUpPricePreset);

    int GetValue(int level) const {
        return _BaseValue + (level - _BaseLevel) / std::max(_LevelIncrement, 1) * _ValueIncrement;
    }
    auto operator<=>(const LevelUpPricePreset& other) const { return _BaseLevel <=> other._BaseLevel; }
    bool operator==(const LevelUpPricePreset& other) const { return _BaseLevel == other._BaseLevel; }

    int _BaseLevel = 1;
    int _LevelIncrement = 1;
    int _BaseValue = 0;
    int _ValueIncrement = 0;
};

}  // namespace Entities
