/*
 * Binds a wave and its enemy groups to their JSON keys and bounds the durations, ranges and counts
 * that an author may enter.
 */
#include "Entities/Level/Flow/WavePreset.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyID.h"
#include "Entities/Level/Views/EnemyWarningUIController.h"

namespace Entities {

REFLECT_STRUCT(EnemyDispersion) {
    FIELD(_EnemyType).Json("enemyType").Required();
    FIELD(_Range).Json("Range").Min(0).Max(MAX_WAVE_SECONDS);
    FIELD(_Count).Json("Count").Min(0).Max(MAX_GROUP_SIZE);
    FIELD(_SpawnInLine).Json("SpawnInLine");
    FIELD(_LimitMaxSizeOfWave).Json("LimitMaxSizeOfWave");
    // A share from 0 to 1, not a head count.
    FIELD(_PreferableMaxSize).Json("PreferableMaxSize").Min(0).Max(1);
}

REFLECT(WavePreset, Object) {
    FIELD(_Duration).Json("Duration").Min(0).Max(MAX_WAVE_SECONDS);
    FIELD(_Enemies).Json("Enemies");
    // The key differs from the field's name, so data must say ShowWaveWarning.
    FIELD(_ShowEnemyClassWarning).Json("ShowWaveWarning");
}

}  // namespace Entities
