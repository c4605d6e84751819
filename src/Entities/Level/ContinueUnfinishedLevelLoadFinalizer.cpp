/*
 * Hands the last step of loading to the level manager, whose task and result it returns as its
 * own.
 */
#include "Entities/Level/ContinueUnfinishedLevelLoadFinalizer.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(ContinueUnfinishedLevelLoadFinalizer, Object) {}

Task<bool> ContinueUnfinishedLevelLoadFinalizer::TryFinalizeLoad() {
    return AGame::Service<LevelManager>()->TryContinueUnfinishedLevel();
}

}  // namespace Entities
