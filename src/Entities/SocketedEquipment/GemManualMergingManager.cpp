/*
 * Lists the player's gems for merging by hand and carries out the merge of a chosen list.
 * GetAllGemData wraps each gem in an entry whose equipped and highest-rarity marks are fixed at
 * that moment, so TryMergeGems has RefusalOf ask the save data again. It then settles the next
 * rarity, the fitting bonuses and the claim before it rolls, builds the reward on a won roll,
 * removes the picked gems either way and claims the reward last. LoadRoutine must have run first,
 * because listing and merging read the equipment manager it stores.
 */
#include "Entities/SocketedEquipment/GemManualMergingManager.h"

#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(GemManualMergingManager, ALoadableServiceManager) {
    type.JsonName("GemMergingModule");
    FIELD(_MaxMergeableGems).Min(1);
    FIELD(_GemMergeChances);
    FIELD(_ChanceToMergeIntoDifferentItemType).Min(0).Max(1);
}

bool GemManualMergeData::IsLocked() const {
    return GemInstance && GemInstance->IsLockedForMerge();
}

bool GemManualMergeData::IsMergeable() const {
    // The lock is read from the gem at each call, while the equipped and highest-rarity marks date
    // from when the entry was made. The group mark starts out true, so it rules nothing out until
    // someone clears it.
    return !IsEquipped && !IsLocked() && IsInCurrentMergeGroup && !IsMaxRarity;
}

void GemManualMergingManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<SocketedEquipmentManager, IGlobalRewardClaimer>();
}

Task<> GemManualMergingManager::LoadRoutine(ProgressCallback) {
    _equipmentManager = AGame::Service<SocketedEquipmentManager>();
    co_return;
}

float GemManualMergingManager::GetSuccessChanceForItems(int count) const {
    // The count must be at least 1 before the subtraction below: 0 - 1 would wrap to a huge
    // size_t, be cut back to the last index and give no gems the last chance. With chances 0.2,
    // 0.5 and 0.9, a count of 2 reads index 1 and gives 0.5, and a count of 7 is held at index 2
    // and gives 0.9.
    if (count < 1 || _GemMergeChances.empty()) return 0;
    return _GemMergeChances[std::min<size_t>(count - 1, _GemMergeChances.size() - 1)];
}

static auto RarityAndType(const Ref<GemInstance>& gem) {
    // A missing rarity or item type counts as -1, which sorts ahead of a sort index of 0.
    return std::pair(gem->Rarity() ? gem->Rarity()->SortIndex() : -1,
                     gem->ItemType() ? gem->ItemType()->SortIndex() : -1);
}

GemManualMergingManager::Entries GemManualMergingManager::GetAllGemData() const {
    SocketedEquipmentManager& equipment = *_equipmentManager;
    Entries entries;
    std::set<const GemInstance*> listed;
    const auto add = [&](const Ref<GemInstance>& gem, bool equipped) {
        // The set of addresses lets a gem in only once, even if several equipment sets hold it.
        // The first call decides its equipped mark, so the socketed gems have to be added before
        // the unequipped ones.
        if (gem && listed.insert(gem.Get()).second)
            entries.push_back(New<GemManualMergeData>(gem, equipped, IsMaxRarity(gem->Rarity())));
    };
    for (const Ref<EquipmentSetDefinition>& set : SocketedEquipmentManager::AllEquipmentSetDefinitions()) {
        for (const Ref<GemInstance>& gem : equipment.SaveData().GetEquippedGems(set)) add(gem, true);
    }
    for (const Ref<GemInstance>& gem : equipment.GetAllUnequippedGems()) add(gem, false);
    // The sort is stable, so among gems of equal rarity and type the socketed ones, added first,
    // stay in front.
    std::ranges::stable_sort(entries, {},
                             [](const Ref<GemManualMergeData>& entry) { return RarityAndType(entry->GemInstance); });
    return entries;
}

bool GemManualMergingManager::CanBeMergedWith(const GemInstance* a, const GemInstance* b) {
    // Two gems that both lack an item type match each other here. A gem also matches itself, which
    // is why RefusalOf looks for repeats separately.
    return a && b && a->Rarity() == b->Rarity() && a->ItemType() == b->ItemType();
}

Ref<RarityDefinition> GemManualMergingManager::GetNextRarity(const Ref<RarityDefinition>& rarity) {
    if (!rarity) return nullptr;
    for (const Ref<RarityDefinition>& next : SocketedEquipmentManager::AllRarityDefinitions()) {
        // The step is exactly one sort index, not the nearest higher one: with rarities at 0, 1
        // and 3, the one at 1 has no next and counts as the highest. A null rarity has no next
        // either, so IsMaxRarity is true for it.
        if (next->SortIndex() == rarity->SortIndex() + 1) return next;
    }
    return nullptr;
}

std::string GemManualMergingManager::RefusalOf(const Entries& entries) const {
    if (entries.empty()) return "No gems to merge.";
    SocketedEquipmentSaveData& save = _equipmentManager->SaveData();
    std::set<const GemInstance*> seen;
    // This may be null, but the loop's first round then returns at the missing gem, before the
    // messages below use it.
    const Ref<GemInstance> first = entries.front() ? entries.front()->GemInstance : nullptr;
    for (const Ref<GemManualMergeData>& entry : entries) {
        const Ref<GemInstance> gem = entry ? entry->GemInstance : nullptr;
        if (!gem) return "A merge entry holds no gem.";
        // The list was built when the screen was shown; what has happened to the gems since decides.
        if (!Holds(save.AllGems(), gem))
            return fmt::format("Cannot merge {}: it is no longer owned.", gem->AnalyticsID());
        // A repeated gem would raise the count, and with it the looked-up chance, while only one
        // gem could be spent for it.
        if (!seen.insert(gem.Get()).second)
            return fmt::format("Cannot merge {}: it is listed twice.", gem->AnalyticsID());
        if (!CanBeMergedWith(first.Get(), gem.Get()))
            return fmt::format("Cannot merge {0} with {1}. They are not compatible.", first->AnalyticsID(),
                               gem->AnalyticsID());
    }
    // Every gem is compared with the first before any is asked whether it is equipped.
    for (const Ref<GemManualMergeData>& entry : entries) {
        // The sets in the save data are searched instead of trusting the entry's IsEquipped, since
        // the gem may have been socketed after the list was built.
        for (const Ref<EquipmentSetDefinition>& set : SocketedEquipmentManager::AllEquipmentSetDefinitions()) {
            if (Holds(save.GetEquippedGems(set), entry->GemInstance)) {
                return fmt::format("Cannot merge equipped gem: {0}. Please unequip it first.",
                                   entry->GemInstance->AnalyticsID());
            }
        }
    }
    for (const Ref<GemManualMergeData>& entry : entries) {
        if (entry->GemInstance->IsLockedForMerge())
            return fmt::format("Cannot merge locked gem: {}.", entry->GemInstance->AnalyticsID());
    }
    return {};
}

bool GemManualMergingManager::TryMergeGems(const Entries& entries) {
    // A first gem of the highest rarity has nowhere to go: the list is refused before the rest of it is looked at.
    const GemManualMergeData* head = entries.empty() ? nullptr : entries.front().Get();
    // This refusal logs nothing, unlike those from RefusalOf. An empty list or a first entry
    // without a gem passes through, so that RefusalOf can name the reason.
    if (head && head->GemInstance && IsMaxRarity(head->GemInstance->Rarity())) return false;
    if (const std::string refusal = RefusalOf(entries); !refusal.empty()) {
        Log::Error("{}", refusal);
        return false;
    }
    const Ref<GemInstance> first = entries.front()->GemInstance;
    // Whatever the roll, the merge must be able to pay out before a single gem is spent. Only a won roll makes the
    // new gem: a lost one takes no gem id and draws nothing more.
    const Ref<RarityDefinition> rarity = GetNextRarity(first->Rarity());
    if (!rarity) return false;
    SocketedEquipmentManager& equipment = *_equipmentManager;
    Ref<EquipmentItemTypeDefinition> itemType = first->ItemType();
    const std::vector<Ref<GemBonusDefinition>> bonuses = equipment.GetSupportedGemBonuses(rarity, itemType);
    if (bonuses.empty()) {
        Log::Error("No gem bonus fits a {} gem of {}: nothing is merged.", rarity->UniqueID(),
                   itemType ? itemType->UniqueID() : "no type");
        return false;
    }
    IGlobalRewardClaimer& claimer = *AGame::Service<IGlobalRewardClaimer>();
    // Asked of a stand-in gem, which takes no id from the counter.
    const auto standIn =
        New<GemRewardInstance>(New<GemInstance>(bonuses.front(), itemType, rarity, GemInstanceReference::NONE), 1);
    if (!claimer.CanBeFullyClaimed(*standIn)) {
        Log::Error("The new {} gem cannot be claimed: nothing is merged.", rarity->UniqueID());
        return false;
    }
    const float chance = GetSuccessChanceForItems(static_cast<int>(entries.size()));
    // A roll equal to the chance still wins: at a chance of 0.3, a roll of 0.25 or 0.3 succeeds
    // and 0.31 fails.
    const bool succeeded = Engine::Random::Value() <= chance;
    Ref<GemRewardInstance> reward;
    if (succeeded) {
        std::vector<Ref<GemBonusDefinition>> drawnFrom = bonuses;
        // The type is drawn from the whole list, the gem's own type included, so the type really
        // changes less often than this chance says. With four types drawn equally often, 0.1 comes
        // to 0.1 * 3/4 = 0.075.
        if (Engine::Random::Value() <= _ChanceToMergeIntoDifferentItemType) {
            const auto changed = RandomHelper::RandomItem(SocketedEquipmentManager::AllEquipmentTypeDefinitions());
            // A type that no bonus of that rarity fits would leave the gem without one: the merge keeps its own type.
            std::vector<Ref<GemBonusDefinition>> theirs =
                changed ? equipment.GetSupportedGemBonuses(rarity, changed) : std::vector<Ref<GemBonusDefinition>>();
            if (!theirs.empty()) {
                // The type and its bonus list have to change together, or the bonus drawn below
                // might not fit the new gem's type.
                itemType = changed;
                drawnFrom = std::move(theirs);
            }
        }
        const auto bonus = RandomHelper::RandomItem(drawnFrom);
        reward = New<GemRewardInstance>(bonus->GenerateInstance(itemType, rarity), 1);
    }

    std::vector<Ref<GemInstance>> spent;
    for (const Ref<GemManualMergeData>& entry : entries) spent.push_back(entry->GemInstance);
    // The gems go on a lost roll too. A false returned from here on means they are already spent,
    // whereas the earlier ones leave the collection as it was.
    equipment.RemoveGems(spent);
    if (!succeeded) return false;
    return claimer.TryClaim(*reward, New<OpenWindowClaimMetaData>(), true);
}

}  // namespace Entities
