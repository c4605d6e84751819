/*
 * Turns a tier into an amount through an authored function, then into a reward. The base class
 * takes the tier and an optional scaling factor from the context, and the subclass decides what
 * the amount buys. Both subclasses call back into GetAmountForTier, so scaling and rounding are
 * the same for currency and materials, and each then cuts the result to whole units where it needs
 * them.
 */
#include "Entities/Rewards/Tiered/TieredFunctionRewardGenerators.h"

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/Loadout/RedadMaterialRewardPresets.h"
#include "Entities/Utils/Functions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Entities {

REFLECT(ATieredFunctionRewardGenerator, ARewardGenerator) {
    FIELD(_RewardAmountFunction).Json("rewFunc");
    FIELD(_RoundToNearest).Json("roundToNearest");
}

REFLECT(CurrencyTieredFunctionRewardGenerator, ATieredFunctionRewardGenerator) {
    FIELD(_CurrencyDefinition).Json("CurrDef").Required();
}

REFLECT(RedadTieredFunctionRewardGenerator, ATieredFunctionRewardGenerator) {
    FIELD(_IsSpecificRedad).Json("IsSpecificRedad");
    FIELD(_RedadDefinition).Json("RedadDef");
    FIELD(_MaxNumberOfTowersInReward).Json("MaxNumOfTowersInRew");
}

Ref<IRewardInstance> ATieredFunctionRewardGenerator::TryGenerateReward(bool, const GeneratorContext& context) {
    const auto* tiered = Cast<TieredBundleGeneratorContext>(context.Get());
    if (!tiered) return nullptr;
    // Scaling is optional: a plain tiered context pays the unscaled amount, with a factor of 1.
    const auto* scaled = Cast<TieredScaledRewardContext>(tiered);
    return GetRewardInstanceForTier(tiered->Tier, scaled ? scaled->ScalingFactor : 1);
}

bool ATieredFunctionRewardGenerator::IsContextUsable(const GeneratorContext& context,
                                                     std::string& targetContextName) const {
    if (ValidateContext<TieredBundleGeneratorContext>(context))
        return ARewardGenerator::IsContextUsable(context, targetContextName);
    targetContextName = ShortTypeName<TieredBundleGeneratorContext>();
    return false;
}

float ATieredFunctionRewardGenerator::GetAmountForTier(int tier, float multiplier) const {
    if (!_RewardAmountFunction) {
        Debug::LogError("Reward amount function is not set.", this);
        // Zero, not a failure: the subclasses go on to build their reward from it.
        return 0;
    }
    const float amount = _RewardAmountFunction->Evaluate(static_cast<float>(tier)) * multiplier;
    // The multiplier is applied before rounding, so scaled amounts also land on the step. With a
    // step of 5, 23 * 1.5 = 34.5 becomes 5 * Round(6.9) = 35, and 2 becomes 0. A step of 0 or less
    // turns rounding off, which also avoids dividing by zero.
    return _RoundToNearest > 0 ? _RoundToNearest * Math::Round(amount / _RoundToNearest) : amount;
}

Ref<IRewardInstance> CurrencyTieredFunctionRewardGenerator::GetRewardInstanceForTier(int tier,
                                                                                     float scalingFactor) const {
    const double amount = GetAmountForTier(tier, scalingFactor);
    // A whole currency loses its fraction and is never rounded up: 12.7 pays 12. Others keep it.
    return CurrencyRewardsExtensionMethods::ToRewardInstance(
        CurrencyAmount(_CurrencyDefinition, _CurrencyDefinition->IsWhole() ? std::trunc(amount) : amount));
}

Ref<IRewardInstance> RedadTieredFunctionRewardGenerator::GetRewardInstanceForTier(int tier, float scalingFactor) const {
    int left = Math::TruncateToInt(GetAmountForTier(tier, scalingFactor));
    if (_IsSpecificRedad) return New<RedadMaterialRewardInstance>(_RedadDefinition, left);
    // Unlocked towers are looked up only once the manager is known to exist. Without it the result
    // is an empty reward, not null.
    if (!AGame::Service<LoadoutManager>()) return New<EmptyRewardInstance>();

    const LoadoutManager::Towers towers = _MaxNumberOfTowersInReward > 0
                                              ? DrawUnlockedTowers(_MaxNumberOfTowersInReward)
                                              : LoadoutManager::UnlockedTowers();
    const auto reward = New<MultiRewardInstance>();
    for (const Ref<ARedadDefinition<>>& redad : towers) {
        if (left < 1) break;
        // The last tower takes whatever remains, so the shares add up to the full amount. Of 35
        // over three towers, draws of 10 and 5 leave 20 for the third. A draw of 0 adds no reward
        // for that tower.
        const int share = redad == towers.back() ? left : Engine::Random::Range(0, left);
        if (share > 0) reward->AddReward(New<RedadMaterialRewardInstance>(redad, share));
        left -= share;
    }
    return reward;
}

}  // namespace Entities
