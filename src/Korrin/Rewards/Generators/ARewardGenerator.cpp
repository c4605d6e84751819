/*
 * Builds single and batch generation on the one TryGenerateReward that a subclass supplies. The
 * Try forms show failure as null or a short list; GenerateReward and GenerateRewards turn that
 * into an empty reward or an empty list.
 */
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(TieredBundleGeneratorContext, Object) {
    FIELD(Tier);
}

REFLECT(TieredScaledRewardContext, TieredBundleGeneratorContext) {
    FIELD(ScalingFactor);
}

REFLECT(ARewardGenerator, SavedDefinition) {
    type.Check(&ARewardGenerator::CheckForCycle);
}

Ref<IRewardInstance> ARewardGenerator::GenerateReward(bool simplify, const GeneratorContext& context) {
    return OrEmpty(TryGenerateReward(simplify, context));
}

RewardList ARewardGenerator::GenerateRewards(int count, bool simplify, const GeneratorContext& context) {
    const RewardList rewards = TryGenerateRewards(count, simplify, context);
    return std::ssize(rewards) == count ? rewards : RewardList();
}

RewardList ARewardGenerator::TryGenerateRewards(int count, bool simplify, const GeneratorContext& context) {
    RewardList rewards;
    while (std::ssize(rewards) < count) {
        Ref<IRewardInstance> reward = TryGenerateReward(simplify, context);
        // Stopping at the first failure keeps nulls out of the list. If the third of five fails,
        // two come back, and GenerateRewards then gives none.
        if (!reward) break;
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

void ARewardGenerator::ReportInvalidContext(const std::string& wanted) {
    Debug::LogErrorFormat("[Reward Generator] Invalid context provided, missing '{}'", wanted);
}

void ARewardGenerator::CheckForCycle(ContentCheck& check) const {
    // Passes unless a subclass overrides ContainsReference, whose default answer is false.
    if (ContainsReference(*this)) check.Report("Contains cyclic reference!");
}

}  // namespace Korrin
