/*
 * Describes currency rewards and creates them on demand. A definition holds a currency with an
 * amount or a range; GetRewardInstance settles the amount and has
 * CurrencyRewardsExtensionMethods::ToRewardInstance build the reward. ACurrencyRewardDefinition
 * keeps the currency and offers RewardOf for that last step, the templates add the amount as T,
 * and the final classes fix T as int or double. RandomMultiCurrencyRewardDefinition has a base of
 * its own, since its currency is known only once an entry has been picked.
 */
#pragma once

#include "Engine/Math/Math.h"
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
    // Leaves the currency null until the field is read from data or assigned.
    ACurrencyRewardDefinition() = default;
    explicit ACurrencyRewardDefinition(Ref<ABaseCurrencyDefinition> currency)
        : _currencyDefinition(std::move(currency)) {}
    // The mode and probability go to the base class. GetRewardInstance in the classes derived from
    // this one consults neither and goes straight to the reward.
    ACurrencyRewardDefinition(Ref<ABaseCurrencyDefinition> currency, Korrin::RandomMode randomMode, float probability)
        : _currencyDefinition(std::move(currency)) {
        SetRandomMode(randomMode);
        SetProbability(probability);
    }

    // A reference to the definition's own field: a caller that needs the currency for longer than
    // the definition lives must copy the Ref.
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const override { return _currencyDefinition; }
    /// The amount that displays and offers show for the definition.
    virtual CurrencyAmount CompareCurrencyAmount() const = 0;

    // Read afresh on each call, so a change applies to the rewards created after it.
    Ref<ABaseCurrencyDefinition> _currencyDefinition;

protected:
    // Takes a double whatever T is. A double holds every 32-bit int exactly, so int amounts lose
    // nothing on the way.
    Ref<IRewardInstance> RewardOf(double value) const {
        return CurrencyRewardsExtensionMethods::ToRewardInstance({_currencyDefinition, value});
    }
};

/// A fixed amount.
template <class T>
class CurrencyRewardDefinition : public ACurrencyRewardDefinition {
    REFLECTED_TEMPLATE(CurrencyRewardDefinition, ACurrencyRewardDefinition) {
        // The final int and double classes register JSON names of their own, which lets data tell
        // the two apart.
        type.JsonName("crcRewDef");
        FIELD(_value).Json("V").Alias("Value");
    }

    CurrencyRewardDefinition() = default;
    /// The amount's currency and value.
    explicit CurrencyRewardDefinition(const CurrencyAmount& amount)
        : ACurrencyRewardDefinition(amount.CurrencyDefinition()), _value(amount.GetValue<T>()) {}
    CurrencyRewardDefinition(const CurrencyAmount& amount, Korrin::RandomMode randomMode, float probability)
        : ACurrencyRewardDefinition(amount.CurrencyDefinition(), randomMode, probability),
          _value(amount.GetValue<T>()) {}
    CurrencyRewardDefinition(Ref<ABaseCurrencyDefinition> currency, T value)
        : ACurrencyRewardDefinition(std::move(currency)), _value(value) {}
    CurrencyRewardDefinition(Ref<ABaseCurrencyDefinition> currency, T value, Korrin::RandomMode randomMode,
                             float probability)
        : ACurrencyRewardDefinition(std::move(currency), randomMode, probability), _value(value) {}

    T Value() const { return _value; }
    /// A new amount on each call.
    virtual CurrencyAmount GetCurrencyAmount() const { return {_currencyDefinition, static_cast<double>(_value)}; }
    // Follows an override of GetCurrencyAmount. GetRewardInstance does not, as it reads the stored
    // value directly.
    CurrencyAmount CompareCurrencyAmount() const override { return GetCurrencyAmount(); }

    Ref<IRewardInstance> GetRewardInstance() override { return RewardOf(_value); }

private:
    // The braces make a default-constructed definition start at zero instead of an indeterminate
    // value.
    T _value{};
};

// Fixes T as int and has a JSON name of its own; the behaviour is all in the template.
class CurrencyIntRewardDefinition final : public CurrencyRewardDefinition<int> {
    REFLECTED(CurrencyIntRewardDefinition);

public:
    using CurrencyRewardDefinition::CurrencyRewardDefinition;
};

class CurrencyDoubleRewardDefinition final : public CurrencyRewardDefinition<double> {
    REFLECTED(CurrencyDoubleRewardDefinition);

public:
    using CurrencyRewardDefinition::CurrencyRewardDefinition;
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

    ARandomCurrencyRewardDefinition() = default;
    /// Always that value.
    ARandomCurrencyRewardDefinition(const Ref<ACurrencyDefinition<T>>& currency, T value)
        : ARandomCurrencyRewardDefinition(currency, value, value) {}
    // Min must not be above Max, as nothing here reorders them. Factor stays 1 until it is set, so
    // the range is then the amount itself.
    ARandomCurrencyRewardDefinition(const Ref<ACurrencyDefinition<T>>& currency, T min, T max)
        : ACurrencyRewardDefinition(currency), Min(min), Max(max) {}
    ARandomCurrencyRewardDefinition(const Ref<ACurrencyDefinition<T>>& currency, T min, T max,
                                    Korrin::RandomMode randomMode, float probability)
        : ACurrencyRewardDefinition(currency, randomMode, probability), Min(min), Max(max) {}

    /// Min, unscaled by Factor.
    CurrencyAmount CompareCurrencyAmount() const override { return {_currencyDefinition, static_cast<double>(Min)}; }
    /// Scaled by Factor.
    virtual T GetMax() const = 0;
    /// Scaled by Factor.
    virtual T GetMin() const = 0;
    virtual T GetFactor() const = 0;

    // The bounds are kept unscaled. With Min 2, Max 5 and Factor 10, GetMin is 20 and GetMax is
    // 50.
    T Min = 1;
    T Max = 1;
    // Applied after the draw, so for int it is also the step between possible amounts: a range of
    // 2 to 5 with Factor 10 gives 20, 30, 40 or 50, and nothing between.
    T Factor = 1;
};

class RandomCurrencyIntRewardDefinition final : public ARandomCurrencyRewardDefinition<int> {
    REFLECTED(RandomCurrencyIntRewardDefinition);

public:
    using ARandomCurrencyRewardDefinition::ARandomCurrencyRewardDefinition;

    // Widened to 64 bits before multiplying, so that a large product is clamped and does not
    // overflow. Max 2,000,000 with Factor 2,000 would be 4,000,000,000 and gives 2,147,483,647.
    int GetMax() const override { return Math::SaturateToInt(int64_t{Max} * Factor); }
    int GetMin() const override { return Math::SaturateToInt(int64_t{Factor} * Min); }
    int GetFactor() const override { return Factor; }
    Ref<IRewardInstance> GetRewardInstance() override;
};

// Draws from a continuous range, so any fraction between the bounds can come up, unlike the steps
// of the int class. The products are doubles, so they need no clamping to int.
class RandomCurrencyDoubleRewardDefinition final : public ARandomCurrencyRewardDefinition<double> {
    REFLECTED(RandomCurrencyDoubleRewardDefinition);

public:
    using ARandomCurrencyRewardDefinition::ARandomCurrencyRewardDefinition;

    double GetMax() const override { return Max * Factor; }
    double GetMin() const override { return Factor * Min; }
    double GetFactor() const override { return Factor; }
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

        // A method as well as a field because the weighted pick and the reflected property both
        // take it by address.
        float Weight() const { return _weight; }

        // Must be set before the entry can be picked: GetRewardInstance throws std::out_of_range
        // on a picked entry without a currency.
        Ref<ABaseCurrencyDefinition> CurrencyDefinition;
        // Counts relative to the other entries: beside an entry of weight 1, one of weight 3
        // should come up three times as often.
        float _weight = 1;
    };

    RandomMultiCurrencyRewardDefinition() = default;
    explicit RandomMultiCurrencyRewardDefinition(std::vector<WeightedDefinitions> definitions)
        : CurrencyDefinitions(std::move(definitions)) {}
    /// Always that amount.
    RandomMultiCurrencyRewardDefinition(std::vector<WeightedDefinitions> definitions, int amount)
        : RandomMultiCurrencyRewardDefinition(std::move(definitions), amount, amount) {}
    // One range serves all the currencies, since the amount is drawn before the currency and does
    // not depend on it.
    RandomMultiCurrencyRewardDefinition(std::vector<WeightedDefinitions> definitions, int min, int max)
        : ABaseRandomAmountRewardDefinition(min, max), CurrencyDefinitions(std::move(definitions)) {}
    RandomMultiCurrencyRewardDefinition(std::vector<WeightedDefinitions> definitions, int min, int max,
                                        Korrin::RandomMode randomMode, float probability)
        : ABaseRandomAmountRewardDefinition(min, max, randomMode, probability),
          CurrencyDefinitions(std::move(definitions)) {}

    // Refers to a shared constant, so copy it to get an entry that can be edited.
    static const WeightedDefinitions& GetDefaultWeightedDefinition() { return WeightedDefinitions::Default; }

    Ref<IRewardInstance> GetRewardInstance() override;

    std::vector<WeightedDefinitions> CurrencyDefinitions;
};

}  // namespace Korrin
