/*
 * Prices the levels, builds the reward for each and lets requirements follow the player's level.
 * The profile manager asks for a price before each purchase and for a reward when one is to be
 * shown or claimed. The requirement works the other way: it finds the profile service, listens for
 * level changes and passes them on as changes of its own state.
 */
#include "Entities/Profile/ProfileLeveling.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/Rewards/Redads/RedadUnlockReward.h"
#include "Entities/Utils/Functions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/Rewards/RewardUtils.h"

namespace Entities {

REFLECT(ProfileLvlUpCost, EnhancedDataAsset) {
    FIELD(_RoundToNearest).Json("roundToNearest");
    FIELD(_PriceFunction).Json("function").Required();
}

REFLECT(ProfileLvlUpRewardsConfig, EnhancedDataAsset) {
    FIELD(_RewardGenerators);
}

REFLECT(ProfileLevelRequirement, AIntRequirement) {
    type.JsonName("ProfileLvlReq");
}

// Rounds the function's value to a multiple of _RoundToNearest. With 5, a value of 47 gives 9
// steps and a price of 45; a value of 2 gives 0, at which BuyLevels stops.
int ProfileLvlUpCost::GetPrice(int level) const {
    const int steps = Math::RoundToInt(_PriceFunction->Evaluate(static_cast<float>(level)) / _RoundToNearest);
    return Math::RoundToInt(_RoundToNearest * static_cast<float>(steps));
}

Ref<IRewardInstance> ProfileLvlUpRewardsConfig::GenerateRewards(int level) const {
    auto rewards = New<MultiRewardInstance>();
    for (const Ref<ARewardGenerator>& generator : _RewardGenerators) {
        if (!generator) continue;
        const Ref<IRewardInstance> reward = generator->GenerateReward(true, New<TieredBundleGeneratorContext>(level));
        // Empty rewards are left out, so a level that pays nothing yields a bundle without
        // entries, not null.
        if (!Cast<IEmptyRewardInstance>(reward)) rewards->AddReward(reward);
    }
    const Ref<RedadUnlockingConfig>& unlocking = RedadDefinitionsTranslator::Instance()->UnlockingConfig();
    const auto towers = unlocking ? unlocking->GetTowersUnlockedAtLevel(level) : std::vector<Ref<ARedadDefinition<>>>();
    if (towers.empty()) return rewards;

    // Starts a new bundle from the flattened list, so that the towers stand beside single rewards
    // and not beside nested bundles.
    rewards = New<MultiRewardInstance>(RewardUtils::FlattenRewardInstanceToList(rewards));
    for (const Ref<ARedadDefinition<>>& tower : towers) rewards->AddReward(New<RedadUnlockReward>(tower));
    return rewards;
}

void ProfileLevelRequirement::RegisterListeners() {
    // Without the profile service nothing is listened to, and a service that appears later is not
    // picked up until listeners are registered again.
    if (const auto profile = AGame::TryGetService<ILevelableProfileManager>()) {
        profile->OnLevelChanged.AddListener(this, &ProfileLevelRequirement::OnLevelChanged);
    }
}

void ProfileLevelRequirement::UnregisterListeners() {
    if (const auto profile = AGame::TryGetService<ILevelableProfileManager>()) {
        profile->OnLevelChanged.RemoveListener(this, &ProfileLevelRequirement::OnLevelChanged);
    }
}

// No value, rather than level 0, when there is no profile service to ask.
std::optional<int> ProfileLevelRequirement::TryGetValue() const {
    const auto profile = AGame::TryGetService<ILevelableProfileManager>();
    return profile ? std::optional(profile->Level()) : std::nullopt;
}

}  // namespace Entities
