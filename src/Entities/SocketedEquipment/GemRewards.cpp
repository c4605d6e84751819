/*
 * Turns authored presets for gems and random blueprints into reward instances, and claims the gem
 * ones. A gem preset asks the equipment service for one random gem and wraps it with an amount;
 * the claimer later adds that many fresh copies of it to the collection. The blueprint presets
 * share one generator, which draws a currency at random and leaves only the amount to the
 * subclasses. The generators and the claimer fetch the equipment service at each call and give
 * null or false when it is not there.
 */
#include "Entities/SocketedEquipment/GemRewards.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/WorldProgress/ScalingDefinitions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(GemRewardPreset, AModifiedRewardPreset) {
    type.JsonName("RewPres_Gem");
    FIELD(_Amount);
    FIELD(_MinRarity);
    FIELD(_MaxRarity);
    FIELD(_SpecificEquipmentItemType);
    FIELD(_SpecificBonusDefinition);
}

REFLECT(GemRewardInstance, ARewardInstance) {
    type.JsonName("RewInst_Gem");
    FIELD(_Gem).Json("gem");
    FIELD(_Amount).Json("amount");
}

REFLECT(GemRewardClaimer, Object) {}

REFLECT(ARandomBlueprintRewardPreset, AModifiedRewardPreset) {}

REFLECT(RandomBlueprintRewardPreset, ARandomBlueprintRewardPreset) {
    type.JsonName("RewPres_RandBP");
    FIELD(_Amount);
}

REFLECT(ScalingRandomBlueprintRewardPreset, ARandomBlueprintRewardPreset) {
    type.JsonName("RewPres_ScalBP");
    FIELD(_ValueScaling).Json("ValueScaling");
}

Ref<RarityDefinition> GemRewardPreset::MinRarity() const {
    if (_MinRarity) return _MinRarity;
    const auto rarities = SocketedEquipmentManager::AllRarityDefinitions();
    // front() and back() are the lowest and the highest only while the manager lists the rarities
    // in ascending order.
    return rarities.empty() ? nullptr : rarities.front();
}

Ref<RarityDefinition> GemRewardPreset::MaxRarity() const {
    if (_MaxRarity) return _MaxRarity;
    const auto rarities = SocketedEquipmentManager::AllRarityDefinitions();
    return rarities.empty() ? nullptr : rarities.back();
}

Ref<IRewardInstance> GemRewardPreset::TryGenerateReward(bool, const GeneratorContext& context) {
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    if (!equipment) return nullptr;
    // The raw fields go in, not MinRarity() and MaxRarity(), so a bound left unset reaches the
    // manager as null.
    const Ref<GemInstance> gem =
        equipment->TryGenerateGemInstance(_MinRarity, _MaxRarity, _SpecificEquipmentItemType, _SpecificBonusDefinition);
    if (!gem) return nullptr;
    // A gem's modifier is given no generator context, so a run's share does not scale it.
    return Finish(New<GemRewardInstance>(gem, _Amount), GeneratorContext());
}

// The amount keeps its default of 1. This gem asks the equipment's counter for an id as soon as
// the reward is built.
GemRewardInstance::GemRewardInstance(Ref<GemBonusDefinition> bonus, Ref<EquipmentItemTypeDefinition> itemType,
                                     Ref<RarityDefinition> rarity)
    : _Gem(New<GemInstance>(std::move(bonus), std::move(itemType), std::move(rarity))) {}

Ref<IRewardInstance> GemRewardInstance::GetCopy(bool) const {
    // The flag is ignored: the gem is copied either way and takes an id of its own, so two rewards
    // do not share one gem.
    return New<GemRewardInstance>(_Gem ? _Gem->GetCopy() : nullptr, _Amount);
}

void GemRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    ARewardInstance::PopulateAnalyticsRewardData(data);
    data.push_back({_Gem ? _Gem->AnalyticsID() : "", 1});
}

bool GemRewardClaimer::CanClaim(const GemRewardInstance& reward) const {
    // Claim() tests the same two conditions again and logs which one failed.
    return AGame::Service<SocketedEquipmentManager>() && reward.Gem();
}

bool GemRewardClaimer::Claim(GemRewardInstance& reward, ClaimResultContext&) {
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    if (!equipment) {
        Log::Error("[{}] Unable to get SocketedEquipmentManager", TypeName());
        return false;
    }
    if (!reward.Gem()) {
        Log::Error("[{}].TryClaim() Gem instance is null!", TypeName());
        return false;
    }
    // Every gem enters the collection here, so this is where a gem becomes new to the player.
    for (int copy = 0; copy < reward.Amount(); ++copy) {
        // With an amount of 3, three separate gems are added, and the pattern itself is not. An
        // amount of 0 or less adds nothing, and the claim still succeeds.
        const Ref<GemInstance> gem = reward.Gem()->GetCopy();
        gem->SetIsNew(true);
        equipment->AddGem(*gem);
    }
    return true;
}

Ref<IRewardInstance> ARandomBlueprintRewardPreset::TryGenerateReward(bool, const GeneratorContext& context) {
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    if (!equipment) return nullptr;
    const Ref<BlueprintCurrencyDefinition> currency =
        RandomHelper::RandomItem(equipment->BlueprintCurrencyDefinitions());
    // GenerateAmount() picks the amount from the context, and Finish() gets the same context,
    // where the gem preset hands over an empty one.
    return Finish(New<CurrencyIntRewardInstance>(CurrencyAmount(currency, GenerateAmount(context))), context);
}

int ScalingRandomBlueprintRewardPreset::GenerateAmount(const GeneratorContext& context) const {
    const auto tiered = Cast<TieredBundleGeneratorContext>(context);
    if (!tiered || !_ValueScaling) return 1;
    // The rounded value has no lower bound here: the 1 above is a fallback, not a minimum.
    return Math::RoundToInt(_ValueScaling->GetValue(tiered->Tier));
}

}  // namespace Entities
