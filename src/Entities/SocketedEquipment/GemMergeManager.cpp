/*
 * Finds groups of spare gems that can be merged, turns them into gems of the next rarity and
 * claims those. ReloadGems runs on the equipment manager's change signal and keeps the cached
 * groups, the availability signal and the notification count in step. MergeAll removes the old
 * gems and hands back new ones that are not stored yet, so its result has to go on to ClaimGems.
 * The static checks on references do not use the loaded members and look up the equipment service
 * themselves.
 */
#include "Entities/SocketedEquipment/GemMergeManager.h"

#include "Engine/Core/OrderedMap.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentEvents.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(GemMergeManager, ALoadableServiceManager) {
    FIELD(_MergeAvailableNotification);
}

void GemMergeManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<SocketedEquipmentManager, IGlobalRewardClaimer>();
}

Task<> GemMergeManager::LoadRoutine(ProgressCallback) {
    _equipmentManager = AGame::Service<SocketedEquipmentManager>();
    _claimer = AGame::Service<IGlobalRewardClaimer>();
    // The listener only covers later changes, so the direct call below fills the groups and the
    // notification for the gems already there.
    _equipmentManager->EquipmentChangedSignal.AddEOFListener(this, &GemMergeManager::ReloadGems);
    ReloadGems();
    co_return;
}

void GemMergeManager::OnDestroy() {
    // The manager is held weakly and may be gone first. If it is still there, the listener has to
    // come off, or a later change would call into a destroyed object.
    if (_equipmentManager)
        _equipmentManager->EquipmentChangedSignal.RemoveEOFListener(this, &GemMergeManager::ReloadGems);
    ALoadableServiceManager::OnDestroy();
}

void GemMergeManager::ReloadGems() {
    const bool had = !_mergeableGems.empty();
    _mergeableGems = FilterMergeableGems();
    // Listeners are told only when the answer flips between some groups and none; going from one
    // group to three stays silent. The new list is already in place, so a listener that reads
    // MergeableGems sees the current groups.
    if (had != !_mergeableGems.empty()) SignalMergeAvailabilityChanged.Dispatch();
    // The number shown counts groups, not gems or possible merges: twelve equal gems add 1.
    if (_MergeAvailableNotification)
        _MergeAvailableNotification->SetOwnNotificationsCount(static_cast<int>(_mergeableGems.size()));
}

std::vector<GemMergeManager::Gems> GemMergeManager::FilterMergeableGems() const {
    // This relies on sort indexes that run from 0 without gaps: with five rarities the highest is
    // 4, and gems at 0 to 3 can be spare.
    const int highest = std::ssize(SocketedEquipmentManager::AllRarityDefinitions()) - 1;
    Gems spare;
    for (const Ref<GemInstance>& gem : _equipmentManager->GetAllUnequippedGems()) {
        // A locked gem is one the player means to keep: a merge would destroy it.
        if (gem->Rarity() && gem->Rarity()->SortIndex() < highest && !gem->IsLockedForMerge()) spare.push_back(gem);
    }
    const auto key = [](const Ref<GemInstance>& gem) {
        return std::pair(gem->Rarity()->SortIndex(), gem->ItemType() ? gem->ItemType()->SortIndex() : -1);
    };
    // Sorting puts gems of one rarity and type next to each other, which lets the single pass
    // below cut the list into runs.
    std::ranges::stable_sort(spare, {}, key);

    std::vector<Gems> groups;
    for (auto run = spare.begin(); run != spare.end();) {
        const auto end = std::find_if(run, spare.end(), [&](const Ref<GemInstance>& gem) {
            // Comparing the type itself as well keeps two types that share a sort index out of one
            // group.
            return key(gem) != key(*run) || gem->ItemType() != (*run)->ItemType();
        });
        // A run is kept whole or dropped: four gems form no group, while twelve form one group of
        // twelve, whose remainder MergeSameGems sets aside.
        if (end - run >= NUMBER_OF_GEMS_NEEDED_TO_MERGE) groups.emplace_back(run, end);
        run = end;
    }
    return groups;
}

Ref<RarityDefinition> GemMergeManager::IncrementedRarity(const Ref<RarityDefinition>& rarity) {
    if (!rarity) return nullptr;
    for (const Ref<RarityDefinition>& next : SocketedEquipmentManager::AllRarityDefinitions()) {
        if (next->SortIndex() == rarity->SortIndex() + 1) return next;
    }
    return nullptr;
}

Ref<GemInstance> GemMergeManager::GenerateRandomGem(const Ref<EquipmentItemTypeDefinition>& itemType,
                                                    const Ref<RarityDefinition>& rarity) const {
    const auto bonus = RandomHelper::RandomItem(_equipmentManager->GetSupportedGemBonuses(rarity, itemType));
    return bonus ? bonus->GenerateInstance(itemType, rarity) : nullptr;
}

GemMergeManager::Gems GemMergeManager::GenerateRandomGems(const Ref<EquipmentItemTypeDefinition>& itemType,
                                                          const Ref<RarityDefinition>& rarity, int count) const {
    Gems gems;
    for (int made = 0; made < count; ++made) {
        Ref<GemInstance> gem = GenerateRandomGem(itemType, rarity);
        // Stopping short is the sign of failure: MergeSameGems compares the number made with the
        // number wanted before it takes any gem.
        if (!gem) break;
        gems.push_back(std::move(gem));
    }
    return gems;
}

/// The gems that the references name, leaving out those that name none.
static GemMergeManager::Gems Resolve(const std::vector<GemInstanceReference>& references) {
    GemMergeManager::Gems gems;
    const auto equipment = AGame::TryGetService<SocketedEquipmentManager>();
    // Without the service no reference resolves, so FindTypesWithEnoughGemsToMerge finds no type
    // and AreAllGemsOfTheSameType answers true.
    if (!equipment) return gems;
    for (const GemInstanceReference& reference : references) {
        if (GemInstance* gem = equipment->TryGetGemInstance(reference.GemInstanceUniqueID())) gems.emplace_back(gem);
    }
    return gems;
}

std::vector<Ref<EquipmentItemTypeDefinition>> GemMergeManager::FindTypesWithEnoughGemsToMerge(
    const std::vector<GemInstanceReference>& references) {
    OrderedMap<Ref<EquipmentItemTypeDefinition>, int> counts;
    for (const Ref<GemInstance>& gem : Resolve(references)) ++counts[gem->ItemType()];
    std::vector<Ref<EquipmentItemTypeDefinition>> types;
    for (const auto& [type, count] : counts) {
        if (count >= NUMBER_OF_GEMS_NEEDED_TO_MERGE) types.push_back(type);
    }
    return types;
}

bool GemMergeManager::AreAllGemsOfTheSameType(const std::vector<GemInstanceReference>& references) {
    const Gems gems = Resolve(references);
    // The call to front() sits inside the predicate, which does not run for an empty list, so no
    // gems at all is a valid input.
    return std::ranges::all_of(
        gems, [&](const Ref<GemInstance>& gem) { return gem->ItemType() == gems.front()->ItemType(); });
}

static Ref<MultiRewardInstance> RewardOf(const GemMergeManager::Gems& gems) {
    const auto reward = New<MultiRewardInstance>();
    for (const Ref<GemInstance>& gem : gems) reward->AddReward(New<GemRewardInstance>(gem, 1));
    return reward;
}

GemMergeManager::Gems GemMergeManager::MergeSameGems(const Gems& group) {
    const int count = std::ssize(group);
    if (count < NUMBER_OF_GEMS_NEEDED_TO_MERGE) return {};
    // Everything the new gems need is settled before a single gem is taken, so that a merge that cannot pay out
    // destroys nothing.
    const Ref<RarityDefinition> rarity = IncrementedRarity(group.front()->Rarity());
    if (!rarity) return {};
    // Whole fives only: twelve gems make 12 / 5 = 2 new ones, and the 12 % 5 = 2 left over are
    // kept below.
    const int made = count / NUMBER_OF_GEMS_NEEDED_TO_MERGE;
    const Gems newGems = GenerateRandomGems(group.front()->ItemType(), rarity, made);
    if (std::ssize(newGems) < made) return {};
    if (!_claimer->CanBeFullyClaimed(*RewardOf(newGems))) return {};

    Gems merged = group;
    // What is popped from this copy is what the player keeps. Of twelve gems, two picked at random
    // drop out of the list and the other ten are removed from the collection.
    for (int kept = 0; kept < count % NUMBER_OF_GEMS_NEEDED_TO_MERGE; ++kept) RandomHelper::TryPopRandomItem(merged);
    _equipmentManager->RemoveGems(merged);
    return newGems;
}

GemMergeManager::Gems GemMergeManager::MergeAll(const std::vector<Gems>& groups) {
    Gems newGems;
    for (const Gems& group : groups) std::ranges::copy(MergeSameGems(group), std::back_inserter(newGems));
    // The reload waits for the end of the loop because the caller may have passed the very list
    // that MergeableGems returns, and ReloadGems replaces that list. A refused group adds nothing
    // to the result and does not stop the groups after it.
    ReloadGems();
    return newGems;
}

bool GemMergeManager::ClaimGems(const Gems& newGems) {
    Ref<RarityDefinition> best;
    for (const Ref<GemInstance>& gem : newGems) {
        if (!best || gem->Rarity() > best) best = gem->Rarity();
    }
    const bool claimed = _claimer->TryClaim(*RewardOf(newGems), New<OpenWindowClaimMetaData>(), true);
    // The old gems are gone by now, so the merge is told of whatever the claim answered.
    AGame::GlobalEventAggregator().Trigger(EventGemsMerged{static_cast<int>(newGems.size()), best});
    return claimed;
}

}  // namespace Entities
