/*
 * Registers tower categories for reflection and lets towers enrol in theirs; the enrolled list is
 * no reflected field, so AddTower alone fills it.
 */
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

REFLECT(RedadCategoryDefinition, SavedDefinition) {
    FIELD(_MaxEquipSlotCount);
    FIELD(_Visual);
}

REFLECT(RedadCategoryDefinitionTranslator, ADefinitionsTranslator) {
    FIELD(_HeroTowers);
    FIELD(_AdditionalTurrets);
}

void RedadCategoryDefinition::AddTower(ARedadDefinition<>& tower) {
    // The search keeps the list free of duplicates: adding A, B, A leaves A, B. The references are
    // weak, so a category does not keep its towers alive.
    if (std::ranges::find(_towers, Weak<ARedadDefinition<>>(&tower)) == _towers.end()) _towers.emplace_back(&tower);
}

}  // namespace Entities
