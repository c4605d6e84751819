/*
 * Offers a shortcut to the lowest stage before, or after, the current card that has a claimable
 * star chest. The search runs anew on enabling, on each change of the current card and on a click,
 * and its result is not kept. It combines the carousel's position with the world's progress, so
 * both must be at hand.
 */
#include "Entities/WorldProgress/Views/UnclaimedStarChestNotificationController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/Views/StageSelectorScrollView.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

REFLECT(UnclaimedStarChestNotificationController, Component) {
    FIELD(_StageScroller).Required().Alias("_WorldScroller");
    FIELD(_ToggleActive).Required();
    FIELD(_ChestVisualDisplay);
    FIELD(_Mode);
    FIELD(_ScrollShortcutButton).Alias("_Button");
}

void UnclaimedStarChestNotificationController::OnWake() {
    // Has to be set before the first RefreshState, since the search uses it without a test.
    _worldManager = AGame::Service<WorldManager>();
    _StageScroller->CurrentStageChanged.AddListener(this,
                                                    &UnclaimedStarChestNotificationController::OnCurrentStageChanged);
    if (_ScrollShortcutButton)
        _ScrollShortcutButton->ClickedSignal.AddListener(this, &UnclaimedStarChestNotificationController::OnClicked);
}

void UnclaimedStarChestNotificationController::OnDestroy() {
    if (_StageScroller) {
        _StageScroller->CurrentStageChanged.RemoveListener(
            this, &UnclaimedStarChestNotificationController::OnCurrentStageChanged);
    }
    if (_ScrollShortcutButton)
        _ScrollShortcutButton->ClickedSignal.RemoveListener(this, &UnclaimedStarChestNotificationController::OnClicked);
}

void UnclaimedStarChestNotificationController::RefreshState() {
    const std::optional<UnclaimedStarChest> chest = TryGetFirstUnclaimedReward();
    _ToggleActive->SetState(chest.has_value());
    // With no chest the toggle is off, so the old chest look can stay.
    if (chest && _ChestVisualDisplay)
        _ChestVisualDisplay->ApplyPresets(chest->Requirement._ChestDefinition->VisualPreset());
}

std::optional<UnclaimedStarChest> UnclaimedStarChestNotificationController::TryGetFirstUnclaimedReward() const {
    // The cell index serves as a stage index, which holds because the carousel lists the stages
    // from 0 without gaps.
    const int current = _StageScroller->CurrentCellIndex();
    const int highest = _worldManager->HighestStageIndexCompleted();
    const bool after = _Mode == UnclaimedStarChestButtonNotificationMode::AfterCurrent;
    // With current 3 and highest 5, the search covers 4 to 5 after the card or 0 to 2 before it.
    // With current 0 the range before it ends at -1 and the loop does not run. Stages past the
    // highest completed one are left out.
    const int last = after ? highest : std::min(current - 1, highest);
    for (int index = after ? current + 1 : 0; index <= last; ++index) {
        // The stage index decides first, then the mode in list order, then the star, so a low
        // stage's Hard chest comes before a later stage's Normal one.
        for (const StageDiffMode mode : STAGE_DIFF_MODES) {
            const Ref<StageModeWrapper> stage = _worldManager->GetOrCreateStageInstance(index)->GetModeInstance(mode);
            for (int star = 0; star < std::ssize(stage->Stars()); ++star) {
                if (stage->IsStarRewardClaimable(star)) return UnclaimedStarChest{index, mode, stage->Stars()[star]};
            }
        }
    }
    return std::nullopt;
}

void UnclaimedStarChestNotificationController::OnClicked() {
    // The chest may have been claimed since the last refresh, so it is looked for again.
    const std::optional<UnclaimedStarChest> chest = TryGetFirstUnclaimedReward();
    if (!chest) return;
    // The card shows the world's mode and Play starts the stage's, so both are set.
    _worldManager->SetStageMode(chest->Mode);
    // SetStageMode stops early if the world already has the mode, and a stage made since the last
    // switch has not been given it.
    _worldManager->GetOrCreateStageInstance(chest->StageIndex)->SetSelectedDiffMode(chest->Mode);
    // The world's current stage is not set here; it follows when the carousel reports its new card
    // to StageSelectorController.
    _StageScroller->ScrollToIndex(chest->StageIndex);
}

}  // namespace Entities
