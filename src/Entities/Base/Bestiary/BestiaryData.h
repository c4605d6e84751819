#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

class EnemyDefinition;

/// One enemy kind's kills over all runs and the tiers of its rewards already claimed.
class BestiaryEntry final : public APersistentSaveNode {
    REFLECTED(BestiaryEntry);

public:
    int TotalKills() const { return _totalKills; }
    void SetTotalKills(int kills);
    /// Also the index of the next tier.
    int ClaimedTiers() const { return _claimedTiers; }
    void SetClaimedTiers(int tiers);

private:
    int _totalKills = 0;
    int _claimedTiers = 0;
};

/// The bestiary's save: an entry for each enemy kind by the enemy's id.
class BestiaryData final : public APersistentSaveRoot {
    REFLECTED(BestiaryData);

public:
    /// The stored entry, or a new one; making one marks nothing.
    BestiaryEntry& GetEntry(const EnemyDefinition& enemy);
    const OrderedMap<std::string, Ref<BestiaryEntry>>& Entries() const { return _entries; }
    void ClearData();

    void Initialize() override { RegisterNodes(_entries.Values()); }
    void WriteDefaults() override { _entries.clear(); }
    void Dispose() override;

private:
    OrderedMap<std::string, Ref<BestiaryEntry>> _entries;
};

/// Where the bestiary is saved.
class BestiaryDataVariable final : public APersistentTreeVariable<BestiaryData> {
    REFLECTED(BestiaryDataVariable);
};

}  // namespace Entities
