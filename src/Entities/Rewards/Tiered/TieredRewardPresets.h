#pragma once

#include "Entities/Prelude.h"
#include "Entities/Rewards/Tiered/TieredBundleDefinition.h"
#include "Entities/Rewards/Tiered/TieredFunctionRewardGenerators.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Generators/RewardPresets.h"

namespace Entities {

/// Runs its generator a number of times, modifying each reward once. It succeeds even if every run fails.
template <class TGenerator>
class AAmountRewardPreset : public ARewardGeneratorPreset<TGenerator> {
    REFLECTED_TEMPLATE(AAmountRewardPreset, ARewardGeneratorPreset<TGenerator>) { FIELD(_Amount).Json("Amt"); }

    int Amount() const { return _Amount; }

protected:
    virtual GeneratorContext ContextOfPass(int pass, const GeneratorContext& context) const { return context; }

private:
    Ref<IRewardInstance> Generate(ARewardGenerator& generator, bool simplify,
                                  const GeneratorContext& context) override {
        RewardList rewards;
        for (int pass = 0; pass < _Amount; ++pass) {
            const GeneratorContext own = ContextOfPass(pass, context);
            const Ref<IRewardInstance> reward = this->Finish(generator.TryGenerateReward(false, own), own);
            if (reward) rewards.push_back(reward);
        }
        const Ref<IRewardInstance> all = SingleOrMulti(std::move(rewards));
        return simplify ? CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(all) : all;
    }

    int _Amount = 1;
};

/// A tiered bundle, so many times.
class TieredBundleRewardPreset final : public AAmountRewardPreset<TieredBundleDefinition> {
    REFLECTED(TieredBundleRewardPreset);
};

/// A function of the tier, so many times.
class TieredBundleWFunctionRewardPreset final : public AAmountRewardPreset<ATieredFunctionRewardGenerator> {
    REFLECTED(TieredBundleWFunctionRewardPreset);
};

}  // namespace Entities
