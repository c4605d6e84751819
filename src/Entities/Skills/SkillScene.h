#pragma once

#include "Entities/Prelude.h"

namespace Entities {

class GridController;
class LevelSceneHandler;

/// The parts of the level that skills work on. Each is null outside a run.
namespace SkillScene {

LevelSceneHandler* TryGetScene();
GridController* TryGetGrid();

}  // namespace SkillScene

}  // namespace Entities
