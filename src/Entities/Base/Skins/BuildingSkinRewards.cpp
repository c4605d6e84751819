/*
 * Turns a skin into a reward and hands it to the player. A preset or a generator wraps the skin in
 * a reward instance, and the claimer finds the first skin module that accepts it and unlocks it
 * there. The offer provider puts such a generator into an offer definition, together with its
 * pricing, visuals and claim data.
 */
#include "Entities/Base/Skins/BuildingSkinRewards.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/Skins/BuildingSkinManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

namespace Entities {

REFLECT(BuildingSkinRewardInstance, ARewardInstance) {
    // Kept in saved rewards under this name, whatever the class is called later.
    type.JsonName("BuildingSkinRewardInstance");
    FIELD(_skin).Json("skin");
}

REFLECT(BuildingSkinRewardPreset, ARewardPreset) {
    FIELD(_skin).Json("skin");
}

REFLECT(BuildingSkinRewardGenerator, ARewardGenerator) {
    FIELD(_ABaseSkinDefinition).Alias("_HeroSkinDefinition");
}

REFLECT(BuildingSkinRewardClaimer, Object) {}

REFLECT(BuildingSkinOfferProvider, AOfferDefinitionProvider<>) {
    FIELD(_SkinDefinition).Required();
    FIELD(_VisualBundle).Json("Visual");
    FIELD(_ClaimMetaData).Json("ClaimMeta");
}

Ref<IRewardInstance> BuildingSkinRewardInstance::GetCopy(bool) const {
    const auto copy = New<BuildingSkinRewardInstance>(_skin);
    // The new instance is built from the skin alone, so the claimed flag has to be carried over by
    // hand.
    copy->SetClaimed(IsClaimed());
    return copy;
}

void BuildingSkinRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    if (_skin) data.push_back({_skin->UniqueID(), 1});
}

Ref<IRewardInstance> BuildingSkinRewardPreset::TryGenerateReward(bool, const GeneratorContext&) {
    if (!_skin) return nullptr;
    return New<BuildingSkinRewardInstance>(_skin);
}

Ref<IRewardInstance> BuildingSkinRewardGenerator::TryGenerateReward(bool, const GeneratorContext&) {
    if (!_ABaseSkinDefinition) {
        Debug::LogError("BuildingSkinRewardGenerator has no skin.", this);
        return nullptr;
    }
    return New<BuildingSkinRewardInstance>(_ABaseSkinDefinition);
}

bool BuildingSkinRewardClaimer::CanClaim(const BuildingSkinRewardInstance& reward) const {
    const auto skins = AGame::TryGetService<BuildingSkinManager>();
    // The same lookup as in Claim; the two must agree on which skins are accepted.
    return reward.Skin() && skins && skins->TryGetModuleForSkin(*reward.Skin());
}

bool BuildingSkinRewardClaimer::Claim(BuildingSkinRewardInstance& reward, ClaimResultContext&) {
    const auto skins = AGame::TryGetService<BuildingSkinManager>();
    if (!skins || !reward.Skin()) return false;
    ABuildingSkinModule<>* module = skins->TryGetModuleForSkin(*reward.Skin());
    if (!module) {
        Debug::LogError(fmt::format("No skin module takes the skin {}.", reward.Skin()->UniqueID()));
        return false;
    }
    // A skin that is owned already goes the same way and still counts as claimed.
    module->UnlockSkin(reward.Skin());
    return true;
}

Ref<Economy::IOfferDefinition> BuildingSkinOfferProvider::CreateBaseDefinition() {
    // Later calls reuse this generator, so a skin put into _SkinDefinition after the first call
    // would not reach it.
    if (!_rewardGenerator) {
        _rewardGenerator = New<BuildingSkinRewardGenerator>();
        _rewardGenerator->SetABaseSkinDefinition(_SkinDefinition);
        // Derived from the provider's own ID: "Castle" gives "Castle_RewardGenerator".
        _rewardGenerator->SetSaveID(UniqueID() + "_RewardGenerator");
    }
    // The availability check holds the provider weakly, so an offer that outlives its provider
    // reports itself unavailable instead of calling into a dead object.
    return New<OfferDefinition>(OfferID(), GetPricingData(), _rewardGenerator, _ClaimMetaData, _VisualBundle,
                                New<OfferDynamicData>("", false),
                                [self = Weak<BuildingSkinOfferProvider>(this)] { return self && self->IsAvailable(); });
}

}  // namespace Entities
