/*
 * Ties the two fields of EnemyID to the JSON keys "rank" and "unit", and registers its translator
 * for reflection.
 */
#include "Entities/Level/Units/EnemyID.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyDefinition.h"

namespace Entities {

REFLECT(EnemyID, SavedDefinition) {
    FIELD(_Rank).Json("rank");
    FIELD(_DefaultUnit).Json("unit");
}

REFLECT(EnemyIDTranslator, ADefinitionsTranslator) {}

}  // namespace Entities
