/*
 * Finds the enemy that plays a part in a given mission. A record asks its mapping first and turns
 * to the default unit of its EnemyID when there is no mapping or the mapping has no answer.
 */
#include "Entities/WorldProgress/WorldUnitRecord.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/EnemyID.h"

namespace Entities {

REFLECT(AWorldUnitMapping, Object) {}

REFLECT(SingleWorldUnitMapping, AWorldUnitMapping) {
    type.Shorthand("EnemyDefinition");
    FIELD(_EnemyDefinition).Json("enemyDefinition");
}

REFLECT_STRUCT(WorldEnemyRangeEntry) {
    FIELD(_EnemyDefinition).Json("enemy");
    FIELD(_FromMission).Json("fromMission");
}

REFLECT(RangeWorldUnitMapping, AWorldUnitMapping) {
    FIELD(_RangeEntries).Json("enemyRangeEntries").Replace().Required();
}

REFLECT(WorldUnitRecord, Object) {
    FIELD(_EnemyID).Json("enemyID").Required();
    FIELD(_UnitMapping).Json("unitMapping");
}

Ref<EnemyDefinition> RangeWorldUnitMapping::GetEnemyDefinition(int missionIndex) const {
    if (_RangeEntries.empty()) return nullptr;
    // With entries from missions 3 and 10, missions 1 to 9 get the first and later ones the
    // second. The loop stops at the first entry that lies ahead, so an entry out of order could
    // hide those behind it. Of two entries with the same mission, the later one wins.
    const WorldEnemyRangeEntry* inForce = &_RangeEntries.front();
    for (const WorldEnemyRangeEntry& entry : _RangeEntries) {
        if (entry._FromMission > missionIndex) break;
        inForce = &entry;
    }
    return inForce->_EnemyDefinition;
}

Ref<EnemyDefinition> WorldUnitRecord::GetEnemyDefinition(int missionIndex) const {
    const Ref<EnemyDefinition> mapped = _UnitMapping ? _UnitMapping->GetEnemyDefinition(missionIndex) : nullptr;
    return mapped ? mapped : _EnemyID->DefaultUnit();
}

}  // namespace Entities
