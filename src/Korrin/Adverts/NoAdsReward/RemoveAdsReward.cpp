/*
 * Grants remove-ads as a reward: the definition and the preset create an instance, and the claimer
 * passes it on to the ads service.
 */
#include "Korrin/Adverts/NoAdsReward/RemoveAdsReward.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(RemoveAdsRewardInstance, ARewardInstance) {}
REFLECT(RemoveAdsRewardDefinition, Object) {}
REFLECT(RemoveAdsRewardPreset, ARewardPreset) {
    type.JsonName("RemoveAdsRewPres");
}
REFLECT(RemoveAdsRewardClaimer, Object) {}

Ref<IRewardInstance> RemoveAdsRewardInstance::GetCopy(bool) const {
    const Ref<RemoveAdsRewardInstance> copy = New<RemoveAdsRewardInstance>();
    // The claimed flag is the only state carried over, so deep and shallow copies are the same.
    copy->SetClaimed(IsClaimed());
    return copy;
}

void RemoveAdsRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    data.push_back({"RemoveAds", 1});
}

bool RemoveAdsRewardClaimer::Claim(RemoveAdsRewardInstance&, ClaimResultContext&) {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    if (!ads) return false;
    // Reached only with a live service, so true always means that the flag was passed on.
    ads->SetHasRemoveAds(true);
    return true;
}

}  // namespace Korrin
