/*
 * Fills the carousel with the unlocked stages and, while the view is shown, carries stage changes
 * both ways between it and the world. World signals rebuild the items or jump to the current
 * stage, and a new card in the carousel comes back through OnScrollStageChanged to be written to
 * the world. The chest tour drives the same carousel one stage at a time behind the raycast
 * blocker.
 */
#include "Entities/WorldProgress/Views/StageSelectorController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/CanvasGroup.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/Views/StageDiffModeSwitcher.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

REFLECT(StageSelectorController, AViewBehaviour) {
    FIELD(_ScrollView).Required();
    FIELD(_VisualPreset);
    FIELD(_ScreenRaycastBlocker).Required();
    FIELD(_DelayBeforeChestArrivals);
}

void StageSelectorController::OnWake() {
    if (!_worldManager) _worldManager = AGame::Service<WorldManager>();
    AViewBehaviour::OnWake();
}

void StageSelectorController::OnShow() {
    _ScrollView->CurrentStageChanged.AddListener(this, &StageSelectorController::OnScrollStageChanged);
    _worldManager->WorldProgressChangedSignal.AddListener(this, &StageSelectorController::UpdateDataAuto);
    _worldManager->CurrentStageChangedSignal.AddListener(this, &StageSelectorController::ShowCurrentStage);
    // The items must be in place before ShowCurrentStage, because the carousel looks the stage up
    // among them and stays put if it finds none.
    UpdateDataAuto();
    ShowCurrentStage();
}

void StageSelectorController::OnHide() {
    // Either object may be gone by now. Each is tested on its own, so a lost carousel does not
    // keep the world's signals from being unhooked.
    if (_ScrollView)
        _ScrollView->CurrentStageChanged.RemoveListener(this, &StageSelectorController::OnScrollStageChanged);
    if (!_worldManager) return;
    _worldManager->WorldProgressChangedSignal.RemoveListener(this, &StageSelectorController::UpdateDataAuto);
    _worldManager->CurrentStageChangedSignal.RemoveListener(this, &StageSelectorController::ShowCurrentStage);
}

void StageSelectorController::UpdateDataAuto() {
    WorldManager* world = _worldManager.Get();
    // Cards read and set the mode through these callbacks, so they need not know the world. Each
    // item gets its own copy.
    const StageScrollerContext context{
        .GetStageMode = {world, [world] { return world->CurrentStageDiffMode; }},
        .SetStageModeCallback = {world, &WorldManager::SetStageMode},
        .StageModeChangedSignal = &world->StageModeChangedSignal,
    };
    std::vector<StageScrollerItemData> items;
    // The list starts at stage 0 and has no gaps, so an item's position equals its StageIndex. The
    // ScrollToIndex calls below depend on that.
    for (const Ref<StageInstance>& stage : world->UnlockedStageInstances()) {
        items.push_back({stage, world->IsStageDiffModeUnlocked(StageDiffMode::Hard, stage->StageIndex()), context});
    }
    _ScrollView->UpdateData(std::move(items));
}

void StageSelectorController::ShowCurrentStage() {
    const Ref<StageInstance> stage = _worldManager->GetCurrentStage();
    _ScrollView->SetStage(*stage);
    if (_VisualPreset) _VisualPreset->ApplyPresets(stage->Definition()->Visual());
}

void StageSelectorController::OnScrollStageChanged(const StageScrollerItemData* item) {
    if (!item || !item->HasStage()) return;
    // A reference of its own, so the lines below do not depend on the item while listeners of the
    // world's signal run.
    const Ref<StageInstance> stage = item->Stage;
    // Heard back, the change would stop the scroll that made it.
    _worldManager->CurrentStageChangedSignal.RemoveListener(this, &StageSelectorController::ShowCurrentStage);
    // A jump made by ShowCurrentStage reports a stage that is already current; the test spares it
    // another save and dispatch.
    if (_worldManager->GetCurrentStage() != stage) _worldManager->SetCurrentStage(*stage);
    if (_VisualPreset) _VisualPreset->ApplyPresets(stage->Definition()->Visual());
    _worldManager->CurrentStageChangedSignal.AddListener(this, &StageSelectorController::ShowCurrentStage);
}

Task<> StageSelectorController::TryPlayChestArrivalAnimations() {
    WorldManager::Stages stages = _worldManager->UnlockedStageInstances();
    // Read before the filter below drops stages. The list has at least one entry even before the
    // first victory, as -1 + 2 = 1.
    const int last = stages.back()->StageIndex();
    std::erase_if(stages, [](const Ref<StageInstance>& stage) { return !stage->HasUnseenStarRewardInAnyMode(); });
    if (stages.empty()) {
        _ScreenRaycastBlocker->SetBlocksRaycasts(false);
        co_return;
    }

    _ScreenRaycastBlocker->SetBlocksRaycasts(true);
    // The stages are visited strictly in turn, since they share one carousel. The list is a local
    // copy, so new stages made meanwhile do not disturb the loop.
    for (const Ref<StageInstance>& stage : stages) co_await ShowArrivalsOf(stage);
    co_await _ScrollView->ScrollToIndex(last).Ended(DestroyToken());
    _ScreenRaycastBlocker->SetBlocksRaycasts(false);
}

Task<> StageSelectorController::ShowArrivalsOf(Ref<StageInstance> stage) {
    co_await _ScrollView->ScrollToIndex(stage->StageIndex()).Ended(DestroyToken());
    // Taken after the scroll has ended, when the current cell is this stage's. The handle is weak
    // because the cell may go away during the waits.
    const Weak<StageSelectorItemDisplay> card = _ScrollView->TryGetCurrentCellDisplay();
    for (const StageDiffMode mode : STAGE_DIFF_MODES) {
        if (!card || !stage->HasUnseenStarRewardInMode(mode)) continue;
        // The card hears this through StageModeChangedSignal and redraws for the mode, so the
        // chests animated next belong to it.
        _worldManager->SetStageMode(mode);
        co_await DelayRealtime(_DelayBeforeChestArrivals, DestroyToken());
        co_await card->TryPlayChestArrivalAnimations();
    }
}

}  // namespace Entities
