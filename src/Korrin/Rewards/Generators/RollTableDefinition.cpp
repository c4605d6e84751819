/*
 * Draws rewards from a list of weighted records. A single draw puts records in a bag and lets the
 * winner create the reward. A batch goes to the base class or, with adaptive weights, first
 * settles how many draws each record gets and then creates that many. Frequencies() supplies the
 * weights for the adaptive batch and for CalculateProbabilities(), one per record in record order,
 * and both rely on that order.
 */
#include "Korrin/Rewards/Generators/RollTableDefinition.h"

#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/Utils/Random/WeightedRandomBag.h"

namespace Korrin {

REFLECT(RewardGeneratorDefinitionsTranslator, ADefinitionsTranslator) {}

std::vector<Ref<ARewardGenerator>> ARewardGenerator::AllGenerators() {
    if (!RewardGeneratorDefinitionsTranslator::HasInstance()) return {};
    return RewardGeneratorDefinitionsTranslator::Instance()->Definitions();
}

REFLECT_STRUCT(RollTableRecord, GeneratorRecord) {
    FIELD(_Frequency).Json("Freq");
}

REFLECT(RollTableDefinition, ARecordRewardGenerator<RollTableRecord>) {
    FIELD(_UseAdaptiveWeights);
    FIELD(_SkewnessCoefficient);
}

Ref<IRewardInstance> RollTableDefinition::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    // The bag holds pointers to the records, not copies, so the record list must not change until
    // the winner has been used.
    WeightedRandomBag<const RollTableRecord*> bag(&RandomHelper::GlobalRng());
    for (const RollTableRecord& record : Records()) {
        if (record.IsAvailable(nullptr)) bag.AddEntry(&record, record.Frequency());
    }
    const RollTableRecord* winner = bag.GetRandom();
    // The winner is asked for an unsimplified reward because the flattening below is applied once,
    // to the whole result.
    const Ref<IRewardInstance> reward = winner ? winner->TryGenerateReward(false, context) : nullptr;
    return reward && simplify ? CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(reward) : reward;
}

RewardList RollTableDefinition::TryGenerateRewards(int count, bool simplify, const GeneratorContext& context) {
    if (!_UseAdaptiveWeights) return ARewardGenerator::TryGenerateRewards(count, simplify, context);
    const std::vector<float> weights = Frequencies();
    if (RandomHelper::SumWeightArray(weights) <= 0) return {};

    RewardList rewards;
    const std::vector<int> draws = RandomHelper::RandomAdaptiveWeightedSampling(weights, count, _SkewnessCoefficient);
    // draws[i] is how often record i was drawn: {2, 0, 1} asks the first record twice and the
    // third once. A record that creates nothing adds nothing, so the list can be shorter than the
    // drawn total.
    for (size_t i = 0; i < draws.size(); ++i) {
        for (int left = draws[i]; left > 0; --left) {
            if (Ref<IRewardInstance> reward = Records()[i].TryGenerateReward(false, context))
                rewards.push_back(std::move(reward));
        }
    }
    return rewards;
}

std::vector<float> RollTableDefinition::CalculateProbabilities(std::vector<float> destList) const {
    const std::vector<float> frequencies = Frequencies();
    const float total = RandomHelper::SumWeightArray(frequencies);
    // Weights 1 and 3 append 0.25 and 0.75. Testing the total first avoids a division by zero.
    for (const float frequency : frequencies) destList.push_back(total > 0 ? frequency / total : 0);
    return destList;
}

std::vector<float> RollTableDefinition::Frequencies() const {
    std::vector<float> weights;
    for (const RollTableRecord& record : Records()) weights.push_back(record.Frequency());
    return weights;
}

}  // namespace Korrin
