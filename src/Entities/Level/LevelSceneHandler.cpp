/*
 * Ties the parts of a level's scene to reflected fields and makes them reachable through the level
 * service. On being enabled the handler gives itself to LevelManager, and Current() later asks
 * that same service for it. The handler therefore has no global of its own, and lookups made
 * before it is enabled cannot count on finding it.
 */
#include "Entities/Level/LevelSceneHandler.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/CurrencyController.h"
#include "Entities/Level/GameplayEventsManager.h"
#include "Entities/Level/GridArea/CellUnlockController.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/ManualAim/ManualAimInputDetection.h"
#include "Entities/Level/PlayerLevelController.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/Speed/GameSpeedController.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Statistics/LevelAnalyticsController.h"
#include "Entities/Level/Towers/RedadFactory.h"
#include "Entities/Level/Towers/TowersManager.h"
#include "Entities/Level/Units/HealthBars.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Level/Views/MagicButtonController.h"
#include "Entities/Level/Views/RunDisplays.h"
#include "Entities/Pooling/LevelPools.h"
#include "Entities/Utils/TextureScroller.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"
#include "Korrin/Tutorials/TutorialOverlay.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

// Each entry must name a member declared in the header. Those without Required() may be left
// unassigned, so whoever reads them has to test for null, or for an empty list in the case of the
// health bars.
REFLECT(LevelSceneHandler, Component) {
    FIELD(_StateController).Required();
    FIELD(_GridController).Required();
    FIELD(_CellUnlockController);
    FIELD(_TowersManager).Required();
    FIELD(_RedadFactory).Required();
    FIELD(_PlayerController).Required();
    FIELD(_EnemySpawnerController).Required();
    FIELD(_GameplayEventsManager).Required();
    FIELD(_PlayerLevelController).Required();
    FIELD(_CurrencyController).Required();
    FIELD(_GameSpeedController).Required();
    FIELD(_BonusGameSpeedController);
    FIELD(_BoostAbilityController).Required();
    FIELD(_ManualAimInputDetection).Required();
    FIELD(_MagicButtonController).Required();
    FIELD(_LevelAnalyticsController).Required();
    FIELD(_LevelPoolController).Required();
    FIELD(_ProjectileRoot).Required();
    FIELD(_ViewController);
    FIELD(_VisualSwitcher);
    FIELD(_BackgroundScroller);
    FIELD(_MainUICanvasGroup);
    FIELD(_PlayerHealthBarDisplays);
    FIELD(_PlayerShieldDisplay);
    FIELD(_TimeProgressDisplay);
    FIELD(_TutorialHandGuideController);
}

// Asks the service on each call instead of keeping the result, so a change of scene handler is
// seen at once. Null comes back when the service is absent as well as when it holds no handler.
Weak<LevelSceneHandler> LevelSceneHandler::Current() {
    const auto levels = AGame::Service<LevelManager>();
    return levels ? levels->GetLevelSceneHandler() : nullptr;
}

// Runs again whenever the component is enabled anew, handing over the same handler. Without the
// service it does nothing and does not retry by itself.
void LevelSceneHandler::OnEnable() {
    if (const auto levels = AGame::Service<LevelManager>()) levels->SetSceneHandler(*this);
}

}  // namespace Entities
