#pragma once

#include <vector>

#include "Engine/Core/HashOf.h"
#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Entities {

class EquipmentItemTypeDefinition;
class GemInstance;
class RarityDefinition;
class SocketedEquipmentManager;

/// One gem as the manual merge screen lists it.
class GemManualMergeData final : public Object {
public:
    GemManualMergeData(Ref<GemInstance> gem, bool isEquipped, bool isMaxRarity)
        : GemInstance(std::move(gem)), IsEquipped(isEquipped), IsMaxRarity(isMaxRarity) {}

    /// Not socketed, not locked, in the group of the first pick and below the highest rarity.
    bool IsMergeable() const;
    bool IsLocked() const;
    bool operator==(const GemManualMergeData& other) const {
        return GemInstance == other.GemInstance && IsEquipped == other.IsEquipped;
    }
    /// Agrees with ==: the gem and whether it is equipped.
    size_t GetHashCode() const { return HashOf(GemInstance.Get(), IsEquipped); }

    const Ref<Entities::GemInstance> GemInstance;
    const bool IsEquipped;
    const bool IsMaxRarity;
    bool IsPickedForMerge = false;
    bool IsInCurrentMergeGroup = true;
};

/// Merges the gems that the player picks by hand into one of the next rarity, at a chance that grows with their
/// number. The picked gems are spent whether or not the roll succeeds; a success may change the item type.
class GemManualMergingManager final : public ALoadableServiceManager<GemManualMergingManager> {
    REFLECTED(GemManualMergingManager);

public:
    using Entries = std::vector<Ref<GemManualMergeData>>;

    int MaxMergeableGems() const { return _MaxMergeableGems; }
    /// 0 below one gem; more gems than chances use the last; no chances at all mean 0.
    float GetSuccessChanceForItems(int count) const;
    /// Every owned gem once, socketed ones marked, lowest rarity first, then by item type.
    Entries GetAllGemData() const;
    static bool CanBeMergedWith(const GemInstance* a, const GemInstance* b);
    static Ref<RarityDefinition> GetNextRarity(const Ref<RarityDefinition>& rarity);
    static bool IsMaxRarity(const Ref<RarityDefinition>& rarity) { return !GetNextRarity(rarity); }

    /// Refuses, keeping every gem, a list that is empty, mixed, socketed, locked, repeated or no longer owned, and a
    /// merge whose new gem could not be made or claimed. Otherwise the gems are spent and the roll decides; true only
    /// when the new gem was claimed.
    bool TryMergeGems(const Entries& entries);

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    /// Why the list cannot be merged; empty when it can.
    std::string RefusalOf(const Entries& entries) const;

    int _MaxMergeableGems = 5;
    std::vector<float> _GemMergeChances;
    float _ChanceToMergeIntoDifferentItemType = 0.1f;

    Weak<SocketedEquipmentManager> _equipmentManager;
};

}  // namespace Entities
