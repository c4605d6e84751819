#include "Entities/Level/Flow/WavePreset.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyID.h"
#include "Entities/Level/Views/EnemyWarningUIController.h"

namespace Entities {

REFLECT_STRUCT(EnemyDispersion) {
    FIELD(EnemyType).Json("enemyType").Required();
    FIELD(Range).Json("Range");
    FIELD(Count).Json("Count");
    FIELD(SpawnInLine).Json("SpawnInLine");
    FIELD(LimitMaxSizeOfWave).Json("LimitMaxSizeOfWave");
    FIELD(PreferableMaxSize).Json("PreferableMaxSize");
}

REFLECT(WavePreset, Object) {
    FIELD(Duration).Json("Duration");
    FIELD(Enemies).Json("Enemies");
    FIELD(ShowEnemyClassWarning).Json("ShowWaveWarning");
}

}  // namespace Entities
