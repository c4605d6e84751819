/*
 * Binds the battle's progress, wave index and remaining health, to its JSON keys.
 */
#include "Entities/Level/ALevelContext.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(ALevelContext, Object) {
    FIELD(CurrentWaveIndex).Json("currWaveIndex");
    FIELD(RemainingPlayerHpPct).Json("remainingPlayerHpPct");
}

}  // namespace Entities
