#pragma once

#include <vector>

#include "Entities/Prelude.h"

namespace Entities {

class EnemyDefinition;
class EnemyID;

/// Chooses the enemy that plays a part in a stage.
class AWorldUnitMapping : public Object {
    REFLECTED(AWorldUnitMapping);

public:
    /// May be null.
    virtual Ref<EnemyDefinition> GetEnemyDefinition(int missionIndex) const = 0;
};

/// The same enemy in every mission.
class SingleWorldUnitMapping final : public AWorldUnitMapping {
    REFLECTED(SingleWorldUnitMapping);

public:
    explicit SingleWorldUnitMapping(Ref<EnemyDefinition> enemy = nullptr) : _EnemyDefinition(std::move(enemy)) {}

    Ref<EnemyDefinition> GetEnemyDefinition(int) const override { return _EnemyDefinition; }

private:
    Ref<EnemyDefinition> _EnemyDefinition;
};

/// The enemy from one mission on.
struct WorldEnemyRangeEntry {
    REFLECTED_STRUCT(WorldEnemyRangeEntry);

    bool operator<(const WorldEnemyRangeEntry& other) const { return _FromMission < other._FromMission; }

    Ref<EnemyDefinition> _EnemyDefinition;
    int _FromMission = 0;
};

/// An enemy for each range of missions. The first entry also serves the missions before it.
class RangeWorldUnitMapping final : public AWorldUnitMapping {
    REFLECTED(RangeWorldUnitMapping);

public:
    Ref<EnemyDefinition> GetEnemyDefinition(int missionIndex) const override;

private:
    std::vector<WorldEnemyRangeEntry> _RangeEntries;  ///< By ascending mission.
};

/// Casts one of the parts that a stage's waves name.
class WorldUnitRecord final : public Object {
    REFLECTED(WorldUnitRecord);

public:
    const Ref<EnemyID>& GetEnemyID() const { return _EnemyID; }
    /// The mapping's choice, or else the part's default unit.
    Ref<EnemyDefinition> GetEnemyDefinition(int missionIndex = 0) const;

private:
    Ref<EnemyID> _EnemyID;
    Ref<AWorldUnitMapping> _UnitMapping;
};

}  // namespace Entities
