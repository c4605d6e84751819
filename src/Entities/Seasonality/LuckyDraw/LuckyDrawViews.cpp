/*
 * Shows the wheel and the milestones, and turns button clicks into calls on the season modules.
 * For a draw, the module decides and pays first and returns the records; the view then animates
 * them and resolves the promise it passed along, which lets the module hand over the reward. A
 * count of draws in progress refuses further draws and keeps Refresh from resetting the wheel
 * meanwhile. The milestone views keep no progress of their own: each Refresh reads the states from
 * the module again.
 */
#include "Entities/Seasonality/LuckyDraw/LuckyDrawViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawLayoutController.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {

REFLECT(LuckyDrawComponent, ASeasonModuleComponent<LuckyDrawModule>) {
    FIELD(_LayoutController);
    FIELD(_IsDrawInProgressToggle);
    FIELD(_ClaimDelayAfterAnimation).Min(0);
    FIELD(_TotalDrawsText);
    FIELD(_LuckyPointsText);
    FIELD(_LuckyPointsTargetText);
    FIELD(_SingleDrawButton);
    FIELD(_SingleDrawCostDisplay);
    FIELD(_IsSingleDrawFreeToggle);
    FIELD(_SingleDrawFreeTimerView);
    FIELD(_MultiDrawButton);
    FIELD(_MultiDrawAmountText);
    FIELD(_MultiDrawCostDisplay);
}

REFLECT(OpenLuckyDrawWindow, ASeasonModuleComponent<LuckyDrawModule>) {
    FIELD(_OpenButton);
}

REFLECT(LuckyDrawProgressRewardDisplay, Component) {
    FIELD(_RequiredDrawsText);
    FIELD(_RewardDisplayController);
    FIELD(_ClaimStateController);
}

REFLECT(LuckyDrawProgressRewardsComponent, ASeasonModuleComponent<LuckyDrawProgressRewardsModule>) {
    FIELD(_ClaimButton);
    FIELD(_IsClaimableToggle);
    FIELD(_ProgressBarController);
    FIELD(_RewardsListController);
}

// The wheel's window.

void LuckyDrawComponent::InitializeModule() {
    // Either button may be absent from a layout. What is connected here is disconnected in
    // TerminateModule, and the two must be kept in step.
    if (_SingleDrawButton) _SingleDrawButton->ClickedSignal.AddListener(this, &LuckyDrawComponent::OnDrawClicked);
    if (_MultiDrawButton) _MultiDrawButton->ClickedSignal.AddListener(this, &LuckyDrawComponent::OnMultiDrawClicked);
}

void LuckyDrawComponent::TerminateModule() {
    if (_SingleDrawButton) _SingleDrawButton->ClickedSignal.RemoveListener(this, &LuckyDrawComponent::OnDrawClicked);
    if (_MultiDrawButton) {
        _MultiDrawButton->ClickedSignal.RemoveListener(this, &LuckyDrawComponent::OnMultiDrawClicked);
    }
}

void LuckyDrawComponent::Refresh() {
    ASeasonModuleComponent::Refresh();
    const LuckyDrawModule* module = Module();
    if (!module) return;
    // The wheel keeps its wedges and its lights while it shows a draw.
    if (_LayoutController && !IsDrawInProgress()) {
        _LayoutController->SetPossibleRewards(module->GetAllRewardsDefinitions());
        _LayoutController->SetInitState();
    }
    if (_LuckyPointsText) _LuckyPointsText->SetText(std::to_string(module->CurrentLuckyPoints()));
    if (_LuckyPointsTargetText)
        _LuckyPointsTargetText->SetText(std::to_string(module->LuckyPointsForGuaranteedReward()));
    // These are the draws of the running season, not the count across seasons that TotalDrawCount
    // gives.
    if (_TotalDrawsText) _TotalDrawsText->SetText(std::to_string(module->DrawCount()));
    if (_MultiDrawAmountText) _MultiDrawAmountText->SetText(std::to_string(module->MultiDrawAmount()));
    if (_MultiDrawCostDisplay) _MultiDrawCostDisplay->SetAmount(module->MultiDrawCostAmount());
    if (_SingleDrawCostDisplay) _SingleDrawCostDisplay->SetAmount(module->SingleDrawCostAmount());
    if (_IsSingleDrawFreeToggle) _IsSingleDrawFreeToggle->SetState(module->IsFreeDrawAvailable());
    if (_SingleDrawFreeTimerView) _SingleDrawFreeTimerView->SetTimerID(LuckyDrawModule::FREE_DRAW_TIMER_ID);
}

bool LuckyDrawComponent::PerformDraw(bool single) {
    LuckyDrawModule* module = Module();
    // A click while the wheel is still showing a draw is refused before the module is asked, so it
    // costs the player nothing.
    if (!module || IsDrawInProgress()) return false;
    // Created before the draw because the module takes it along with the request, while it is
    // resolved only after the animation.
    const auto promise = New<LuckyDrawClaimPromise>();
    const std::optional<LuckyDrawResult> result = single ? module->DrawSingle(promise) : module->DrawMultiple(promise);
    // No draw took place, so there is nothing to animate and the promise is dropped unresolved.
    if (!result) return false;
    // Not awaited: true tells the caller that the draw took place, not that the wheel has stopped.
    ShowDrawRoutine(result->Records, promise);
    return true;
}

// Both parameters are taken by value, since the coroutine outlives the call in PerformDraw and
// references to that function's locals would dangle after the first wait.
Task<> LuckyDrawComponent::ShowDrawRoutine(std::vector<const RollTableRecord*> records,
                                           Ref<LuckyDrawClaimPromise> promise) {
    SetDrawInProgress(true);
    if (_LayoutController) {
        std::vector<int> indices;
        const std::vector<Weak<LuckyDrawSegmentDisplay>>& segments = _LayoutController->CurrentActiveSegments();
        // Translates the drawn records into wedge positions, in draw order and with repeats. If
        // the wedges show A, B, C and D, the draws C, A, C become 2, 0, 2. Records are matched by
        // address, so the wedges must hold the very records of the roll table and not copies. A
        // record without a wedge is left out of the animation only; its reward was settled before.
        for (const RollTableRecord* record : records) {
            const auto shown = std::ranges::find_if(segments, [record](const Weak<LuckyDrawSegmentDisplay>& segment) {
                // Segments are held weakly, so one that is gone is passed over but still counts
                // towards the positions of those after it.
                return segment && segment->RewardInstance() == record;
            });
            if (shown != segments.end()) indices.push_back(static_cast<int>(shown - segments.begin()));
        }
        co_await _LayoutController->PlayDrawAnimation(std::move(indices));
    }
    co_await Delay(_ClaimDelayAfterAnimation);
    // Must come before the Refresh below, which leaves the wheel alone while a draw is in
    // progress.
    SetDrawInProgress(false);
    // Tells the module that the wheel has been shown and that the claim is to open a window. Until
    // then the reward stays pending there.
    promise->Dispatch(New<OpenWindowClaimMetaData>());
    Refresh();
}

void LuckyDrawComponent::SetDrawInProgress(bool inProgress) {
    // A count and not a flag, so each call with true needs exactly one later call with false. The
    // toggle is set afterwards and so shows the new state.
    _drawsInProgress += inProgress ? 1 : -1;
    if (_IsDrawInProgressToggle) _IsDrawInProgressToggle->SetState(IsDrawInProgress());
}

// The menu's button.

void OpenLuckyDrawWindow::InitializeModule() {
    if (_OpenButton) _OpenButton->ClickedSignal.AddListener(this, &OpenLuckyDrawWindow::OnClicked);
}

void OpenLuckyDrawWindow::TerminateModule() {
    if (_OpenButton) _OpenButton->ClickedSignal.RemoveListener(this, &OpenLuckyDrawWindow::OnClicked);
}

void OpenLuckyDrawWindow::OnClicked() {
    if (LuckyDrawModule* module = Module()) module->OpenLuckyDrawWindow();
}

// Milestones.

void LuckyDrawProgressRewardDisplay::SetData(int requiredDraws, ARewardGenerator* reward,
                                             ProgressRewardDisplayState state) {
    if (_RequiredDrawsText) _RequiredDrawsText->SetText(std::to_string(requiredDraws));
    if (_RewardDisplayController) {
        // The display is cleared even when there is no reward, so that an entry filled again does
        // not keep showing what it held before.
        _RewardDisplayController->CleanDisplay();
        // A milestone's bundle is shown by its records, as the wheel's wedges are.
        if (const auto* records = Cast<ABaseRecordRewardGenerator>(reward)) {
            _RewardDisplayController->DisplayReward(records->AllRecords());
        } else if (reward) {
            // Generators that are not built from records have no list to show and are displayed
            // through the generator itself. With a null reward neither branch runs and the display
            // stays empty.
            _RewardDisplayController->DisplayRewardGenerator(*reward);
        }
    }
    if (_ClaimStateController) _ClaimStateController->ApplyState(state);
}

void LuckyDrawProgressRewardsComponent::InitializeModule() {
    // The bar jumps to its value when the view is set up; only later refreshes animate it.
    UpdateProgressBar(false);
    // While the list has no entries of its own, whatever already sits under its parent is removed,
    // so that it does not show up beside the milestones.
    if (_RewardsListController.Count() == 0 && _RewardsListController.ParentTransform()) {
        const auto children = _RewardsListController.ParentTransform()->Children();
        for (const auto& child : children) child->Destroy();
    }
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &LuckyDrawProgressRewardsComponent::OnClaimClicked);
}

void LuckyDrawProgressRewardsComponent::TerminateModule() {
    if (_ClaimButton) {
        _ClaimButton->ClickedSignal.RemoveListener(this, &LuckyDrawProgressRewardsComponent::OnClaimClicked);
    }
}

void LuckyDrawProgressRewardsComponent::Refresh() {
    ASeasonModuleComponent::Refresh();
    UpdateProgressBar(true);
    const LuckyDrawProgressRewardsModule* module = Module();
    if (!module) return;
    const std::vector<RewardEntry>& rewards = module->Rewards();
    // Has to precede the loop, which indexes one entry for each milestone.
    _RewardsListController.UpdateActiveState(static_cast<int>(rewards.size()));
    bool anyClaimable = false;
    for (int i = 0; i < std::ssize(rewards); ++i) {
        const ProgressRewardDisplayState state = module->GetRewardState(i);
        // Gathered in the same pass as the entries, so the toggle agrees with the states they show
        // and HasClaimableRewards need not work them out a second time.
        anyClaimable = anyClaimable || state == ProgressRewardDisplayState::Claimable;
        _RewardsListController[i].SetData(rewards[i].RequiredDraws(), rewards[i].RewardGenerator().Get(), state);
    }
    if (_IsClaimableToggle) _IsClaimableToggle->SetState(anyClaimable);
}

void LuckyDrawProgressRewardsComponent::OnClaimClicked() {
    // One click claims all the milestones that are due, with the module's default of opening a
    // window. The result can be ignored, as a refused claim leaves them claimable for another
    // click.
    if (LuckyDrawProgressRewardsModule* module = Module()) module->ClaimAllRewards();
}

void LuckyDrawProgressRewardsComponent::UpdateProgressBar(bool animate) {
    const LuckyDrawProgressRewardsModule* module = Module();
    // The bar is optional, and without a module there is no value to show, so the bar then keeps
    // what it has.
    if (!_ProgressBarController || !module) return;
    const float value = module->ProgressBarValue();
    animate ? _ProgressBarController->SetProgress(value) : _ProgressBarController->JumpToProgress(value);
}

}  // namespace Entities
