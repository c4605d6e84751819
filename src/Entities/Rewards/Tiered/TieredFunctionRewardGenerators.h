#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Korrin {
class ABaseCurrencyDefinition;
}

namespace Entities {

class AFunction;

/// Pays an amount that is a function of the context's tier. It fails, without a word, on any other context.
class ATieredFunctionRewardGenerator : public ARewardGenerator {
    REFLECTED(ATieredFunctionRewardGenerator);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) final;
    bool IsContextUsable(const GeneratorContext& context, std::string& targetContextName) const final;
    using ARewardGenerator::IsContextUsable;

    /// The nearest multiple of the step.
    float GetAmountForTier(int tier, float multiplier = 1) const;
    virtual Ref<IRewardInstance> GetRewardInstanceForTier(int tier, float scalingFactor = 1) const = 0;

private:
    Ref<AFunction> _RewardAmountFunction;
    float _RoundToNearest = 5;
};

/// So much of a currency.
class CurrencyTieredFunctionRewardGenerator final : public ATieredFunctionRewardGenerator {
    REFLECTED(CurrencyTieredFunctionRewardGenerator);

public:
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const { return _CurrencyDefinition; }
    Ref<IRewardInstance> GetRewardInstanceForTier(int tier, float scalingFactor = 1) const override;

private:
    Ref<ABaseCurrencyDefinition> _CurrencyDefinition;
};

/// So many materials, of one tower or split at random between unlocked ones.
class RedadTieredFunctionRewardGenerator final : public ATieredFunctionRewardGenerator {
    REFLECTED(RedadTieredFunctionRewardGenerator);

public:
    /// Null when the towers are drawn.
    Ref<ARedadDefinition<>> SpecificRedad() const { return _IsSpecificRedad ? _RedadDefinition : nullptr; }
    Ref<IRewardInstance> GetRewardInstanceForTier(int tier, float scalingFactor = 1) const override;

private:
    bool _IsSpecificRedad = false;
    Ref<ARedadDefinition<>> _RedadDefinition;
    int _MaxNumberOfTowersInReward = 0;  ///< Below 1: every unlocked tower.
};

}  // namespace Entities
