#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Core/Services/AService.h"

namespace Entities {

class LevelSceneHandler;

/// The level's service for unlocking cells. Every cell of a run is unlocked from the start, so it holds only the scene
/// that it belongs to.
class CellUnlockController final : public AService<CellUnlockController> {
    REFLECTED(CellUnlockController);

    Weak<LevelSceneHandler> _LevelSceneHandler;
};

/// Whether a cell waits to be unlocked: never, as no cell of a run is locked.
class HasCellToUnlockCondition final : public ABoolCondition {
    REFLECTED(HasCellToUnlockCondition);

protected:
    bool GetValue() const override { return false; }
};

}  // namespace Entities
