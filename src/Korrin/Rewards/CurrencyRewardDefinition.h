#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/RewardDefinition.h"

namespace Korrin {

/// Which currencies a divider or a display takes: all, those listed, or those not listed.
enum class CurrencyFilterMode { NoFilter, Whitelist, Blacklist };

/// A definition of a reward of one currency.
class ICurrencyRewardDefinition : public virtual IRandomRewardDefinition {
public:
    virtual const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const = 0;
};

/// Creates at most one reward, of one currency.
class ACurrencyRewardDefinition : public ARandomRewardDefinition, public virtual ICurrencyRewardDefinition {
    REFLECTED(ACurrencyRewardDefinition);

public:
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const override { return _currencyDefinition; }
    /// The amount that displays and offers show for the definition.
    virtual CurrencyAmount CompareCurrencyAmount() const = 0;

    Ref<ABaseCurrencyDefinition> _currencyDefinition;

protected:
    Ref<IRewardInstance> RewardOf(double value) const {
        return CurrencyRewardsExtensionMethods::ToRewardInstance({_currencyDefinition, value});
    }
};

/// A fixed amount.
template <class T>
class CurrencyRewardDefinition : public ACurrencyRewardDefinition {
    REFLECTED_TEMPLATE(CurrencyRewardDefinition, ACurrencyRewardDefinition) {
        type.JsonName("crcRewDef");
        FIELD(_value).Json("V").Alias("Value");
    }

    T Value() const { return _value; }
    /// A new amount on each call.
    CurrencyAmount GetCurrencyAmount() const { return {_currencyDefinition, static_cast<double>(_value)}; }
    CurrencyAmount CompareCurrencyAmount() const override { return GetCurrencyAmount(); }

private:
    Ref<IRewardInstance> GetRewardInstance() override { return RewardOf(_value); }

    T _value{};
};

class CurrencyIntRewardDefinition final : public CurrencyRewardDefinition<int> {
    REFLECTED(CurrencyIntRewardDefinition);
};

class CurrencyDoubleRewardDefinition final : public CurrencyRewardDefinition<double> {
    REFLECTED(CurrencyDoubleRewardDefinition);
};

/// An amount from Min to Max, both included, times Factor.
template <class T>
class ARandomCurrencyRewardDefinition : public ACurrencyRewardDefinition {
    REFLECTED_TEMPLATE(ARandomCurrencyRewardDefinition, ACurrencyRewardDefinition) {
        type.JsonName("crcRndRewDef");
        FIELD(Min).Json("Min");
        FIELD(Max).Json("Max");
        FIELD(Factor).Json("F");
    }

    CurrencyAmount CompareCurrencyAmount() const override { return {_currencyDefinition, static_cast<double>(Min)}; }
    double GetMin() const { return static_cast<double>(Min) * Factor; }
    double GetMax() const { return static_cast<double>(Max) * Factor; }
    T GetFactor() const { return Factor; }

    T Min = 1;
    T Max = 1;
    T Factor = 1;
};

class RandomCurrencyIntRewardDefinition final : public ARandomCurrencyRewardDefinition<int> {
    REFLECTED(RandomCurrencyIntRewardDefinition);
    Ref<IRewardInstance> GetRewardInstance() override;
};

class RandomCurrencyDoubleRewardDefinition final : public ARandomCurrencyRewardDefinition<double> {
    REFLECTED(RandomCurrencyDoubleRewardDefinition);
    Ref<IRewardInstance> GetRewardInstance() override;
};

/// A drawn amount of a currency that is picked by weight.
class RandomMultiCurrencyRewardDefinition final : public ABaseRandomAmountRewardDefinition {
    REFLECTED(RandomMultiCurrencyRewardDefinition);

public:
    struct WeightedDefinitions {
        REFLECTED_STRUCT(WeightedDefinitions);

        /// No currency, weight 1: what a new authored entry starts from.
        static const WeightedDefinitions Default;

        float Weight() const { return _weight; }

        Ref<ABaseCurrencyDefinition> CurrencyDefinition;
        float _weight = 1;
    };

    static const WeightedDefinitions& GetDefaultWeightedDefinition() { return WeightedDefinitions::Default; }

    std::vector<WeightedDefinitions> CurrencyDefinitions;

private:
    Ref<IRewardInstance> GetRewardInstance() override;
};

}  // namespace Korrin
