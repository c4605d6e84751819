/*
 * Fills one entry for each enemy of a stage, in the order given, from a template. The entries
 * belong to a list that is made at the first call and reused by later ones.
 */
#include "Entities/WorldProgress/Views/StageEnemiesDisplay.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Entities {

REFLECT(EnemyDisplay, ParentAtomicDisplay) {}

REFLECT(StageEnemiesDisplay, Component) {
    FIELD(_EntryTemplate).Required();
    FIELD(_Parent).Required();
}

void EnemyDisplay::DisplayEnemy(EnemyDefinition* enemyDefinition) {
    // A null enemy leaves the entry with what it showed before.
    if (!enemyDefinition) return Log::Warning("EnemyDefinition is null in EnemyDisplay.");
    DisplayObject(enemyDefinition);
}

// The cast comes first, so the base is asked only about enemies.
bool EnemyDisplay::CanDisplay(Object* target) const {
    return Cast<EnemyDefinition>(target) && ParentAtomicDisplay::CanDisplay(target);
}

void StageEnemiesDisplay::DisplayEnemies(const std::vector<Ref<EnemyDefinition>>& enemies) {
    if (!_enemyList) {
        // Done only once, before the list exists: clearing the parent later would destroy the
        // list's own entries.
        TransformExtensions::DestroyChildren(*_Parent);
        _enemyList.emplace(_EntryTemplate, _Parent.Get());
    }
    const int count = static_cast<int>(enemies.size());
    _enemyList->UpdateActiveState(count);
    for (int i = 0; i < count; ++i) (*_enemyList)[i].DisplayEnemy(enemies[i].Get());
}

}  // namespace Entities
