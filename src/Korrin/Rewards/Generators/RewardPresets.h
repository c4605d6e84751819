#pragma once

#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Utils/Random/RandomDistribution.h"

namespace Korrin {

/// A preset that pays one currency.
class ACurrencyRewardPreset : public AModifiedRewardPreset {
    REFLECTED(ACurrencyRewardPreset);

public:
    const Ref<ABaseCurrencyDefinition>& Currency() const { return _Currency; }
    bool IsIntAmount() const { return _Currency && _Currency->IsWhole(); }
    bool IsDoubleAmount() const { return !IsIntAmount(); }
    /// Every currency there is, for the list that authors choose from.
    static std::vector<Ref<ABaseCurrencyDefinition>> GetAllCurrencyDefinitions();

protected:
    /// To nearest, if the currency is whole.
    double Rounded(double amount) const { return IsIntAmount() ? Math::RoundToInt(amount) : amount; }
    Ref<IRewardInstance> Pay(double amount, const GeneratorContext& context) const;

private:
    Ref<ABaseCurrencyDefinition> _Currency;
};

/// A fixed amount. Of a whole currency it pays the amount cut short, though it shows it rounded.
class CurrencyRewardPreset final : public ACurrencyRewardPreset {
    REFLECTED(CurrencyRewardPreset);

public:
    double Amount() const { return Rounded(_Amount); }
    void SetAmount(double amount) { _Amount = amount; }
    /// As stored.
    double DoubleAmount() const { return _Amount; }
    void SetDoubleAmount(double amount) { _Amount = amount; }
    /// To nearest, halves to even.
    int IntAmount() const { return Math::RoundToInt(_Amount); }
    void SetIntAmount(int amount) { _Amount = amount; }
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    double _Amount = 0;
};

/// An amount that is drawn from a range.
class RangeCurrencyRewardPreset final : public ACurrencyRewardPreset {
    REFLECTED(RangeCurrencyRewardPreset);

public:
    double MinAmount() const { return Rounded(_MinAmount); }
    double MaxAmount() const { return Rounded(_MaxAmount); }
    void SetMinAmount(double amount) { _MinAmount = amount; }
    void SetMaxAmount(double amount) { _MaxAmount = amount; }
    RandomDistribution Distribution() const { return _Distribution; }
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    double _MinAmount = 0;
    double _MaxAmount = 0;
    RandomDistribution _Distribution = RandomDistribution::Uniform;
};

/// A preset that runs another generator (ARewardGeneratorPreset<TGenerator> of one kind of generator;
/// ARewardGeneratorPreset<> is any of them).
template <class TGenerator = void>
class ARewardGeneratorPreset;

template <>
class ARewardGeneratorPreset<void> : public AModifiedRewardPreset {
public:
    virtual ARewardGenerator* BaseGenerator() const = 0;
    bool ContainsReference(const ARewardGenerator& reference) const override;
    /// Fails without a generator, and when that generator contains this very preset.
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) final;

protected:
    virtual Ref<IRewardInstance> Generate(ARewardGenerator& generator, bool simplify, const GeneratorContext& context);

private:
    bool _generating = false;
};

template <class TGenerator>
class ARewardGeneratorPreset : public ARewardGeneratorPreset<> {
    REFLECTED_TEMPLATE(ARewardGeneratorPreset, AModifiedRewardPreset) {
        type.Shorthand("Generator");
        FIELD(_Generator).Json("Gen");
    }

    const Ref<TGenerator>& Generator() const { return _Generator; }
    ARewardGenerator* BaseGenerator() const override { return _Generator.Get(); }
    /// Every generator of the kind this preset takes, for the list that authors choose from.
    static std::vector<Ref<TGenerator>> GetAllDefinitions() {
        std::vector<Ref<TGenerator>> found;
        for (const Ref<ARewardGenerator>& generator : ARewardGenerator::AllGenerators()) {
            if (auto* typed = Cast<TGenerator>(generator.Get())) found.emplace_back(typed);
        }
        return found;
    }

private:
    Ref<TGenerator> _Generator;
};

class BundleRewardPreset final : public ARewardGeneratorPreset<BundleDefinition> {
    REFLECTED(BundleRewardPreset);
};

/// Rolls a table a number of times. A short batch is logged, and paid as far as it went.
class RollTableRewardPreset final : public ARewardGeneratorPreset<RollTableDefinition> {
    REFLECTED(RollTableRewardPreset);

public:
    int Amount() const { return _Amount; }
    /// The table that it rolls: its generator.
    const Ref<Korrin::RollTableDefinition>& RollTableDefinition() const { return Generator(); }

private:
    Ref<IRewardInstance> Generate(ARewardGenerator& generator, bool simplify, const GeneratorContext& context) override;

    int _Amount = 1;
};

/// Multiplies every currency in a reward.
class CurrencyRewardMultiplierModifier : public ARewardModifier {
    REFLECTED(CurrencyRewardMultiplierModifier);

public:
    void ModifyReward(const Ref<IRewardInstance>& reward, const GeneratorContext& context) const override;
    bool TryModifyDisplayValue(int& baseValue) const override;
    std::string ToString() const override { return "Currency Multiplier"; }

private:
    double _Multiplier = 1;
};

}  // namespace Korrin
