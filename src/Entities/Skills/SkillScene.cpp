/*
 * Looks up the running level's scene and grid through the level service, one building on the
 * other, and gives back null when a link on the way is missing.
 */
#include "Entities/Skills/SkillScene.h"

#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

LevelSceneHandler* SkillScene::TryGetScene() {
    const Weak<LevelManager> levels = AGame::Service<LevelManager>();
    return levels ? levels->GetLevelSceneHandler().Get() : nullptr;
}

GridController* SkillScene::TryGetGrid() {
    const LevelSceneHandler* scene = TryGetScene();
    return scene ? scene->GetGridController().Get() : nullptr;
}

}  // namespace Entities
