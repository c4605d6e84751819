/*
 * Turns a hero into something that can be sold, granted and claimed. The preset and the generator
 * each wrap their hero in a fresh reward instance, and claiming that instance hands the hero to
 * HeroSkinsManager to be unlocked. The offer provider builds its offer around a generator of its
 * own, which it keeps between calls.
 */
#include "Entities/HeroSkins/HeroRewards.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

namespace Entities {

REFLECT(HeroSkinRewardInstance, ARewardInstance) {
    // Kept in saved rewards under this name, whatever the class is called later.
    type.JsonName("HeroSkinRewardInstance");
    FIELD(_skin).Json("skin");
}

REFLECT(HeroSkinRewardPreset, ARewardPreset) {
    FIELD(_skin).Json("skin");
}

REFLECT(HeroSkinRewardGenerator, ARewardGenerator) {
    FIELD(_HeroDefinition);
}

REFLECT(HeroSkinRewardClaimer, Object) {}

REFLECT(HeroSkinOfferProvider, AOfferDefinitionProvider<>) {
    FIELD(_SkinDefinition).Required();
    FIELD(_VisualBundle).Json("Visual");
    FIELD(_ClaimMetaData).Json("ClaimMeta");
}

Ref<IRewardInstance> HeroSkinRewardInstance::GetCopy(bool) const {
    // The constructor takes only the hero, so the claimed state is carried over by hand; otherwise
    // the copy of a claimed reward would start out like a new one.
    const auto copy = New<HeroSkinRewardInstance>(_skin);
    copy->SetClaimed(IsClaimed());
    return copy;
}

void HeroSkinRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    if (_skin) data.push_back({_skin->UniqueID(), 1});
}

Ref<IRewardInstance> HeroSkinRewardPreset::TryGenerateReward(bool, const GeneratorContext&) {
    if (!_skin) return nullptr;
    return New<HeroSkinRewardInstance>(_skin);
}

Ref<IRewardInstance> HeroSkinRewardGenerator::TryGenerateReward(bool, const GeneratorContext&) {
    if (!_HeroDefinition) {
        Debug::LogError("HeroSkinDefinition is not set.", this);
        return nullptr;
    }
    return New<HeroSkinRewardInstance>(_HeroDefinition);
}

bool HeroSkinRewardClaimer::CanClaim(const HeroSkinRewardInstance& reward) const {
    return reward.Skin() && AGame::TryGetService<HeroSkinsManager>();
}

bool HeroSkinRewardClaimer::Claim(HeroSkinRewardInstance& reward, ClaimResultContext&) {
    const auto heroes = AGame::TryGetService<HeroSkinsManager>();
    // False leaves the hero untouched. An owned hero still gives true, because UnlockHeroSkin
    // simply returns for it.
    if (!heroes || !reward.Skin()) return false;
    heroes->UnlockHeroSkin(*reward.Skin());
    return true;
}

Ref<Economy::IOfferDefinition> HeroSkinOfferProvider::CreateBaseDefinition() {
    if (!_rewardGenerator) {
        _rewardGenerator = New<HeroSkinRewardGenerator>();
        _rewardGenerator->SetHeroDefinition(_SkinDefinition);
        // The id follows from the provider's own: "x" gives "x_RewardGenerator".
        _rewardGenerator->SetSaveID(UniqueID() + "_RewardGenerator");
    }
    // The offer may outlive this provider, so the check holds it weakly and answers false once it
    // is gone.
    return New<OfferDefinition>(OfferID(), GetPricingData(), _rewardGenerator, _ClaimMetaData, _VisualBundle,
                                New<OfferDynamicData>("", false),
                                [self = Weak<HeroSkinOfferProvider>(this)] { return self && self->IsAvailable(); });
}

}  // namespace Entities
