/*
 * Draws a carousel entry as a card and moves the carousel to a given stage. UpdateContent keeps a
 * copy of its entry, because later mode changes and chest claims arrive without one and are drawn
 * from that copy. Mode changes come through the signal in the entry's context and claims through
 * the global event aggregator; both end in RefreshTabs.
 */
#include "Entities/WorldProgress/Views/StageSelectorScrollView.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/Views/StageDisplay.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(StageSelectorItemDisplay, AAnimatedCarouselCell) {
    FIELD(_StageDisplay).Required();
    FIELD(_UnknownToggle);
    FIELD(_StageModeSwitcher);
}

REFLECT(StageSelectorScrollView, ASelectorCarousel) {}

void StageSelectorItemDisplay::OnWake() {
    AAnimatedCarouselCell::OnWake();
    AGame::GlobalEventAggregator().Register(this, &StageSelectorItemDisplay::OnStarChestClaimed);
}

void StageSelectorItemDisplay::UpdateContent(const StageScrollerItemData& item) {
    _currentData = item;
    if (_StageModeSwitcher) _StageModeSwitcher->Context = item.Context;
    if (item.Context.StageModeChangedSignal) {
        item.Context.StageModeChangedSignal->AddListener(this, &StageSelectorItemDisplay::OnStageModeChanged);
    }
    if (_UnknownToggle) _UnknownToggle->SetState(!item.HasStage());
    // For a placeholder the stage display and the tabs are left as they were.
    if (!item.HasStage()) return;
    _StageDisplay->SetStage(*item.Stage, item.Context.ModeOrNormal());
    RefreshTabs();
}

void StageSelectorItemDisplay::OnStageModeChanged(StageDiffMode mode) {
    if (!_currentData.HasStage()) return;
    _currentData.Stage->SetSelectedDiffMode(mode);
    _StageDisplay->SetStage(*_currentData.Stage, mode);
    RefreshTabs();
}

void StageSelectorItemDisplay::RefreshTabs() {
    if (!_StageModeSwitcher || !_currentData.HasStage()) return;
    StageDiffModeSwitcher::ModeStates locks;
    StageDiffModeSwitcher::ModeStates notifications;
    for (const StageDiffMode mode : STAGE_DIFF_MODES) {
        // Only Hard can be locked. The flag was worked out when the items were built, so a change
        // in it shows after the next UpdateContent.
        locks[mode] = mode == StageDiffMode::Hard && !_currentData.IsHardModeUnlocked;
        // Read live from the stage, which is why a claim needs only RefreshTabs and no new item.
        notifications[mode] = _currentData.Stage->GetModeInstance(mode)->HasClaimableReward();
    }
    _StageModeSwitcher->Refresh();
    _StageModeSwitcher->SetLockStates(locks);
    _StageModeSwitcher->SetNotificationStates(notifications);
}

Task<> StageSelectorItemDisplay::TryPlayChestArrivalAnimations() {
    return _StageDisplay->TryPlayChestArrivalAnimations();
}

void StageSelectorScrollView::SetStage(const StageInstance& stage) {
    const auto found = std::ranges::find_if(
        Items(), [&](const StageScrollerItemData& item) { return item.HasStage() && *item.Stage == stage; });
    if (found != Items().end()) JumpToIndex(static_cast<int>(found - Items().begin()));
}

StageSelectorItemDisplay* StageSelectorScrollView::TryGetCurrentCellDisplay() const {
    return Cast<StageSelectorItemDisplay>(CellAt(CurrentCellIndex()));
}

}  // namespace Entities
