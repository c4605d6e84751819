/*
 * Turns presets into material rewards, either for one named tower or as a total split at random
 * over several unlocked towers. The random path first chooses the towers, then asks the subclass
 * for the total, deals out shares, and applies the modifiers last. Subclasses differ in how they
 * get the total and in the plain share they offer; the scaling one also refuses a context without
 * a tier.
 */
#include "Entities/Loadout/RedadMaterialRewardPresets.h"

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/WorldProgress/ScalingDefinitions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(RedadMaterialRewardPreset, AModifiedRewardPreset) {
    type.JsonName("TowMatRewPres");
    FIELD(_Redad).Json("Redad");
    FIELD(_Amount).Json("Amt");
}

REFLECT(ARandomRedadMaterialRewardPreset, AModifiedRewardPreset) {
    FIELD(_AllowedRedadCategories);
}

REFLECT(RedadMaterialRandomRewardPreset, ARandomRedadMaterialRewardPreset) {
    type.JsonName("TowMatRandRewPres");
    FIELD(_Amount).Json("Amt");
    FIELD(_MaxNumberOfTowersInReward);
}

REFLECT(ScalingRedadMaterialRandomRewardPreset, ARandomRedadMaterialRewardPreset) {
    type.JsonName("ScalTowMatRandRewPres");
    FIELD(_ValueScaling).Json("ValueScaling").Required();
    FIELD(_MaxNumberOfTowersInReward).Json("MaxSameTowers");
}

std::vector<Ref<ARedadDefinition<>>> DrawUnlockedTowers(int count) {
    LoadoutManager::Towers pool = LoadoutManager::UnlockedTowers();
    // Each draw takes the tower out of the local pool, so it cannot come up again. With count 3
    // and two unlocked towers the result has two entries; a count of 0 or less gives none.
    LoadoutManager::Towers drawn;
    while (std::ssize(drawn) < count && !pool.empty()) drawn.push_back(RandomHelper::TryPopRandomItem(pool));
    return drawn;
}

Ref<IRewardInstance> RedadMaterialRewardPreset::TryGenerateReward(bool, const GeneratorContext& context) {
    return _Redad ? Finish(New<RedadMaterialRewardInstance>(_Redad, _Amount), context) : nullptr;
}

Ref<IRewardInstance> ARandomRedadMaterialRewardPreset::TryGenerateReward(bool, const GeneratorContext& context) {
    if (!AGame::Service<LoadoutManager>()) return nullptr;
    const LoadoutManager::Towers towers = ChooseTowers();
    // With a cap, shares are sized by the cap even if fewer towers were drawn. Without one the
    // count may be 0, but then the loop below never runs and nothing is divided by it.
    const int shareCount = _MaxNumberOfTowersInReward > 0 ? _MaxNumberOfTowersInReward : std::ssize(towers);
    const int total = GenerateAmount(context);

    const auto reward = New<MultiRewardInstance>();
    int left = total;
    for (const Ref<ARedadDefinition<>>& redad : towers) {
        if (left < 1) break;
        // The last tower takes whatever is left, so the shares add up to the total. With a total
        // of 10, three towers and draws of 4 and 0, the second tower gets no entry and the third
        // gets 6.
        const int share = redad == towers.back() ? left : std::min(DrawShare(total, shareCount), left);
        if (share > 0) reward->AddReward(New<RedadMaterialRewardInstance>(redad, share));
        left -= share;
    }

    ModifyReward(reward, context);
    // This runs after the modifiers because they may push an amount below 1. Such a part is
    // replaced in its slot, so the number of parts stays the same; parts without an amount are
    // left alone.
    for (Ref<IRewardInstance>& part : reward->Rewards()) {
        const auto* counted = Cast<IHasAmount>(part.Get());
        if (counted && counted->Amount() < 1) part = New<EmptyRewardInstance>();
    }
    return reward;
}

std::vector<Ref<ARedadDefinition<>>> ARandomRedadMaterialRewardPreset::ChooseTowers() const {
    if (_MaxNumberOfTowersInReward > 0) return DrawUnlockedTowers(_MaxNumberOfTowersInReward);
    LoadoutManager::Towers towers = LoadoutManager::UnlockedTowers();
    std::vector<Ref<RedadCategoryDefinition>> allowed = _AllowedRedadCategories;
    // Nulls are dropped from a copy, so the preset keeps its list. A list of nothing but nulls
    // ends up empty and, like an empty one, lets every category through.
    std::erase(allowed, nullptr);
    std::erase_if(towers, [&](const Ref<ARedadDefinition<>>& redad) {
        return !allowed.empty() && std::ranges::count(allowed, redad->Category()) == 0;
    });
    return towers;
}

int ARandomRedadMaterialRewardPreset::DrawShare(int total, int shareCount) const {
    // For a total of 10 and three shares, +0.1 gives floor(4.33) = 4 and -0.1 gives floor(2.33) =
    // 2. Above ten shares the lower fraction turns negative, hence the clamp to 0.
    const auto evenShareOffBy = [&](float offset) {
        const float fraction = 1 / static_cast<float>(shareCount) + offset;
        return std::max(Math::FloorToInt(fraction * static_cast<float>(total)), 0);
    };
    const float roll = Engine::Random::Value();
    if (roll < 0.3f) return GetPlainShare(total, shareCount);
    if (roll < 0.6f) return evenShareOffBy(0.1f);
    if (roll < 0.9f) return evenShareOffBy(-0.1f);
    return 0;
}

int ScalingRedadMaterialRandomRewardPreset::GenerateAmount(const GeneratorContext& context) const {
    const auto* tiered = Cast<TieredBundleGeneratorContext>(context.Get());
    return tiered && _ValueScaling ? Math::RoundToInt(_ValueScaling->GetValue(tiered->Tier)) : 1;
}

Ref<IRewardInstance> ScalingRedadMaterialRandomRewardPreset::TryGenerateReward(bool simplify,
                                                                               const GeneratorContext& context) {
    // Checked here because GenerateAmount falls back to 1 without a tier, which would otherwise
    // pay out a single material.
    if (!Cast<TieredBundleGeneratorContext>(context.Get())) return nullptr;
    return ARandomRedadMaterialRewardPreset::TryGenerateReward(simplify, context);
}

}  // namespace Entities
