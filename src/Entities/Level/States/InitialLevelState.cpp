/*
 * Holds the run before its battle. Entering listens to the continue button, puts the default keep
 * on the grid and, if a delay is set, starts a timer. The timer presses the same button as the
 * player, so both ways out meet in OnContinueClicked and its exit request. Leaving cancels the
 * timer and stops listening.
 */
#include "Entities/Level/States/InitialLevelState.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/GridArea/CellController.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/RedadFactory.h"
#include "Entities/Level/Views/RunDisplays.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Entities {

REFLECT(InitialLevelState, ALevelState) {
    FIELD(_ContinueButton).Required();
    FIELD(_AutoContinueDelay);
}

void InitialLevelState::OnEnter() {
    _ContinueButton->ClickedSignal.AddListener(this, &InitialLevelState::OnContinueClicked);
    PlaceDefaultRedad();
    if (const auto& clock = _scene->GetTimeProgressDisplay()) clock->SetTime(0);
    // The optional is tested, not its value: a delay of 0 still starts the timer, and only one
    // left out waits for the player.
    if (_AutoContinueDelay) ContinueLater(*_AutoContinueDelay, _waiting.Restart(_scene->DestroyToken()));
}

void InitialLevelState::OnExit() {
    _waiting.Cancel();
    _ContinueButton->ClickedSignal.RemoveListener(this, &InitialLevelState::OnContinueClicked);
}

void InitialLevelState::PlaceDefaultRedad() {
    if (!ConditionExtensions::TryEvaluate(GameplayGlobalData::SpawnDefaultRedadCondition())) return;
    GridController& grid = *_scene->GetGridController();
    CellController* cell = grid.TryGetCellController({0, 0});
    // A grid without a cell at {0, 0} gets no keep and no message, while a missing keep below is
    // logged as an error.
    if (!cell) return;
    const Ref<ARedadDefinition<>> hero = AGame::Service<LoadoutManager>()->GetRedadInCategory(
        *RedadCategoryDefinitionTranslator::Instance()->HeroRedad(), 0);
    if (!hero) return Log::Error("[InitialLevelState] No keep is equipped");

    const Ref<RedadInstance> instance = hero->CreateInstance();
    // Set before the tower is created, so the factory already receives the instance with this
    // cell's visual.
    instance->SetTemplateVisualID(cell->RedadVisualID());
    if (RedadController* tower = _scene->GetRedadFactory()->CreateRedadController(*instance))
        grid.TryPlaceRedad(*tower, *cell);
}

Task<> InitialLevelState::ContinueLater(float seconds, CancellationToken token) {
    co_await Delay(seconds, token);
    _ContinueButton->Press();
}

}  // namespace Entities
