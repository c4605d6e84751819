#include "Entities/Level/Flow/WavePreset.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyID.h"
#include "Entities/Level/Views/EnemyWarningUIController.h"

namespace Entities {

REFLECT_STRUCT(EnemyDispersion) {
    FIELD(EnemyType).Json("enemyType").Required();
    FIELD(Range).Json("Range").Min(0).Max(MAX_WAVE_SECONDS);
    FIELD(Count).Json("Count").Min(0).Max(MAX_GROUP_SIZE);
    FIELD(SpawnInLine).Json("SpawnInLine");
    FIELD(LimitMaxSizeOfWave).Json("LimitMaxSizeOfWave");
    FIELD(PreferableMaxSize).Json("PreferableMaxSize").Min(0).Max(1);
}

REFLECT(WavePreset, Object) {
    FIELD(Duration).Json("Duration").Min(0).Max(MAX_WAVE_SECONDS);
    FIELD(Enemies).Json("Enemies");
    FIELD(ShowEnemyClassWarning).Json("ShowWaveWarning");
}

}  // namespace Entities
