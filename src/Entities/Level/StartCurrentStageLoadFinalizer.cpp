/*
 * Ends loading by starting a level on the WorldManager's current stage in normal mode, and returns
 * true once StartLevelAsync() has finished; an exception from it reaches the caller instead.
 */
#include "Entities/Level/StartCurrentStageLoadFinalizer.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(StartCurrentStageLoadFinalizer, Object) {}

Task<bool> StartCurrentStageLoadFinalizer::TryFinalizeLoad() {
    const Ref<StageInstance> stage = AGame::Service<WorldManager>()->GetCurrentStage();
    co_await AGame::Service<LevelManager>()->StartLevelAsync(New<StageLevelContext>(stage, StageDiffMode::Normal));
    co_return true;
}

}  // namespace Entities
