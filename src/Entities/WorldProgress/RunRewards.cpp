/*
 * Turns the outcome of a run into a multiplier and applies it to a reward that has already been
 * generated. Each modifier casts the generator context to a run's context, derives its own factor
 * and hands it to the shared MultiplyReward, which changes the amounts in place.
 */
#include "Entities/WorldProgress/RunRewards.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/RewardUtils.h"

namespace Entities {

REFLECT(RunPercentageRewardModifier, ARewardsMultiplier) {
    type.JsonName("RunRewModifier");
}

REFLECT(ChallengeAttemptPercentageRewardModifier, ARewardsMultiplier) {}
REFLECT(ChallengeNewStagesCompletedRewardModifier, ARewardsMultiplier) {}

void ARewardsMultiplier::MultiplyReward(const Ref<IRewardInstance>& reward, float multiplier) {
    for (const auto& currency : RewardUtils::ExtractRewardInstanceType<ACurrencyRewardInstance>(reward)) {
        currency->SetCurrencyAmount(currency->GetCurrencyAmount().Multiply(multiplier));
    }
    for (const auto& materials : RewardUtils::ExtractRewardInstanceType<RedadMaterialRewardInstance>(reward)) {
        // Rounding up means that a positive count never drops to 0 under a positive multiplier: 3
        // at 0.5 gives 1.5, so 2.
        materials->SetValue(Math::CeilToInt(static_cast<float>(materials->Value()) * multiplier));
    }
    for (const auto& gems : RewardUtils::ExtractRewardInstanceType<GemRewardInstance>(reward)) {
        // Gems can round away entirely: 1 at 0.4 gives 0.
        gems->SetAmount(Math::RoundToInt(static_cast<float>(gems->Amount()) * multiplier));
    }
}

void RunPercentageRewardModifier::ModifyReward(const Ref<IRewardInstance>& reward,
                                               const GeneratorContext& context) const {
    // A run at 0.34 pays 0.34 / 0.85 = 0.4 of the reward. One at 0.9 gives about 1.06, which the
    // outer clamp brings back to 1.
    if (const auto* run = Cast<RunRewardContext>(context.Get()))
        MultiplyReward(reward, Math::Clamp01(Math::Clamp01(run->PercentageCompleted) / FULL_REWARD_FROM_PCT));
}

void ChallengeAttemptPercentageRewardModifier::ModifyReward(const Ref<IRewardInstance>& reward,
                                                            const GeneratorContext& context) const {
    // Unlike a normal run there is no threshold here: 0.85 pays 0.85.
    if (const auto* run = Cast<RunRewardContext>(context.Get()))
        MultiplyReward(reward, Math::Clamp01(run->PercentageCompleted));
}

void ChallengeNewStagesCompletedRewardModifier::ModifyReward(const Ref<IRewardInstance>& reward,
                                                             const GeneratorContext& context) const {
    // Not clamped: 3 new floors triple the amounts, and 0 brings them all to 0.
    if (const auto* run = Cast<RunRewardContext>(context.Get()))
        MultiplyReward(reward, static_cast<float>(run->NewChallengeStagesCompleted));
}

}  // namespace Entities
