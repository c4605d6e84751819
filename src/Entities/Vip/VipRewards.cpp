/*
 * Lets a membership be given as a reward. The definition generates an instance that names a tier,
 * and the claimer passes that tier to VipManager, which checks and starts the membership. The
 * purchase resolver stands beside this path: it accepts or refuses the store product and can
 * switch adverts off, but starts nothing.
 */
#include "Entities/Vip/VipRewards.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Vip/VipManager.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(VipRewardInstance, ARewardInstance) {
    FIELD(_VipType).Json("type");
}

REFLECT(VipRewardDefinition, ARewardPreset) {
    FIELD(_VipType);
}

REFLECT(VipRewardClaimer, Object) {}

REFLECT(VipPurchaseResolver, RewardlessPurchaseResolver) {
    FIELD(_RemoveAdsOnPurchase);
}

Ref<IRewardInstance> VipRewardInstance::GetCopy(bool) const {
    const Ref<VipRewardInstance> copy = New<VipRewardInstance>(_VipType);
    // Without this, the copy of a claimed reward would count as unclaimed.
    copy->SetClaimed(IsClaimed());
    return copy;
}

void VipRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    // The tier becomes part of the name, as in "VipPremium", with an amount of 1.
    data.push_back({fmt::format("Vip{}", EnumName(_VipType)), 1});
}

Ref<IRewardInstance> VipRewardDefinition::TryGenerateReward(bool, const GeneratorContext&) {
    return New<VipRewardInstance>(_VipType);
}

bool VipRewardClaimer::CanClaim(const VipRewardInstance& reward) const {
    const Weak<VipManager> vip = AGame::TryGetService<VipManager>();
    // TryHandleVipPurchase makes the same check of the purchase reward again when the claim comes,
    // as things may have changed in between.
    return vip && vip->CanHandleVipPurchase(reward.GetVipType());
}

bool VipRewardClaimer::Claim(VipRewardInstance& reward, ClaimResultContext&) {
    const Weak<VipManager> vip = AGame::TryGetService<VipManager>();
    if (!vip) {
        Log::Error("[VipRewardClaimer] Vip Manager not found");
        return false;
    }
    if (vip->TryHandleVipPurchase(reward.GetVipType())) return true;
    Log::Error("[{0}] Could not handle VIP purchase of type {1}", "VipRewardClaimer", EnumName(reward.GetVipType()));
    return false;
}

bool VipPurchaseResolver::ApplyReward(const Ref<StoreProduct>& product) {
    // Checked before the adverts are touched, so a refused product changes nothing.
    if (!product || product->Type != ProductType::Consumable) {
        LogError("Product is not consumable");
        return false;
    }
    if (_RemoveAdsOnPurchase) {
        if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) ads->SetHasRemoveAds(true);
    }
    return true;
}

}  // namespace Entities
