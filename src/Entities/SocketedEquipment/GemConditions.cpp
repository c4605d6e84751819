/*
 * Answers from the save data whether at least one gem is listed, and answers false rather than
 * failing while the equipment service is not available.
 */
#include "Entities/SocketedEquipment/GemConditions.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(GemOwnedCondition, Object) {}

bool GemOwnedCondition::Evaluate() const {
    const auto equipment = AGame::TryGetService<SocketedEquipmentManager>();
    return equipment && !equipment->SaveData().AllGems().empty();
}

}  // namespace Entities
