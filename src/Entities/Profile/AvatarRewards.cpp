/*
 * Carries an avatar through the reward system: the preset generates an instance that refers to the
 * definition, and the claimer passes that definition to the local profile to unlock.
 */
#include "Entities/Profile/AvatarRewards.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Profile/AvatarDefinition.h"
#include "Entities/Profile/LocalProfileManager.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(AvatarRewardInstance, ARewardInstance) {
    // Data written under this name needs it unchanged, whatever the class is called.
    type.JsonName("RewInst_Avatar");
    FIELD(_AvatarDefinition).Json("definition");
}

REFLECT(AvatarRewardPreset, ARewardPreset) {
    type.JsonName("AvatarRewPres");
    FIELD(_AvatarDefinition).Json("AvatarDef");
}

REFLECT(AvatarRewardClaimer, Object) {}

Ref<IRewardInstance> AvatarRewardInstance::GetCopy(bool) const {
    // The copy shares the definition whatever the flag says, and the claimed state is carried over
    // separately because the constructor takes only the avatar.
    const auto copy = New<AvatarRewardInstance>(_AvatarDefinition);
    copy->SetClaimed(IsClaimed());
    return copy;
}

void AvatarRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    if (_AvatarDefinition) data.push_back({_AvatarDefinition->UniqueID(), 1});
}

Ref<IRewardInstance> AvatarRewardPreset::TryGenerateReward(bool, const GeneratorContext&) {
    return New<AvatarRewardInstance>(_AvatarDefinition);
}

bool AvatarRewardClaimer::Claim(AvatarRewardInstance& reward, ClaimResultContext&) {
    LocalProfileManager* profile = LocalProfileManager::Find();
    if (!profile) {
        Debug::LogError("[AvatarRewardClaimer] LocalProfileManager service not found.");
        return false;
    }
    profile->TryUnlockAvatar(reward.GetAvatarDefinition());
    // The result of the unlock is not consulted: with a profile present, a reward that has a
    // definition counts as claimed even if the avatar was already unlocked.
    return CanClaim(reward);
}

}  // namespace Entities
