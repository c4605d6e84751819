#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class GlobalNotificationHolder;
class IGlobalRewardClaimer;
}  // namespace Korrin

namespace Entities {

class EquipmentItemTypeDefinition;
class GemInstance;
class GemInstanceReference;
class RarityDefinition;
class SocketedEquipmentManager;

/// Turns every five spare gems of one rarity and item type into one gem of the next rarity, with a random bonus. Gems
/// in any socket of any set, and gems the player has locked, are not spare.
class GemMergeManager final : public ALoadableServiceManager<GemMergeManager> {
    REFLECTED(GemMergeManager);

public:
    using Gems = std::vector<Ref<GemInstance>>;
    static constexpr int NUMBER_OF_GEMS_NEEDED_TO_MERGE = 5;

    const std::vector<Gems>& MergeableGems() const { return _mergeableGems; }
    /// Asked afresh.
    bool AreAnyGemsMergeable() const { return !FilterMergeableGems().empty(); }
    void ReloadGems();
    /// The groups, lowest rarity first, then by item type.
    std::vector<Gems> FilterMergeableGems() const;
    /// Takes the merged gems out of the collection and returns the new ones, which the claim then stores.
    Gems MergeAll(const std::vector<Gems>& groups);
    /// Nothing, and no gem removed, when the group is too small or its new gems could not be made or claimed.
    Gems MergeSameGems(const Gems& group);
    /// Stores and shows the new gems, and announces the merge; false when the claimer refused them.
    bool ClaimGems(const Gems& newGems);

    static Ref<RarityDefinition> IncrementedRarity(const Ref<RarityDefinition>& rarity);
    /// Null when no bonus fits.
    Ref<GemInstance> GenerateRandomGem(const Ref<EquipmentItemTypeDefinition>& itemType,
                                       const Ref<RarityDefinition>& rarity) const;
    /// Each with a bonus of its own; fewer than `count`, or none, when no bonus fits.
    Gems GenerateRandomGems(const Ref<EquipmentItemTypeDefinition>& itemType, const Ref<RarityDefinition>& rarity,
                            int count) const;

    /// The item types of which the gems referred to count at least a merge's worth, in the order first met. A
    /// reference to no gem counts for nothing.
    static std::vector<Ref<EquipmentItemTypeDefinition>> FindTypesWithEnoughGemsToMerge(
        const std::vector<GemInstanceReference>& references);
    /// Whether every gem referred to has the first one's item type; true for none.
    static bool AreAllGemsOfTheSameType(const std::vector<GemInstanceReference>& references);

    Signal<> SignalMergeAvailabilityChanged;

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void OnDestroy() override;

    Ref<GlobalNotificationHolder> _MergeAvailableNotification;

    std::vector<Gems> _mergeableGems;
    Weak<SocketedEquipmentManager> _equipmentManager;
    Weak<IGlobalRewardClaimer> _claimer;
};

}  // namespace Entities
