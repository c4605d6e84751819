/*
 * Gives reflection the unlock service's scene field and a condition that reports no cell to
 * unlock.
 */
#include "Entities/Level/GridArea/CellUnlockController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelSceneHandler.h"

namespace Entities {

REFLECT(CellUnlockController, AService) {
    FIELD(_LevelSceneHandler);
}

REFLECT(HasCellToUnlockCondition, ABoolCondition) {}

}  // namespace Entities
