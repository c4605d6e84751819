/*
 * Carries the player from the list of challenges through a challenge's window to a started
 * attempt. The list finds the modules by id and opens the window with the chosen one as context;
 * the window passes that module's season to its season controller, and ChallengeModuleComponent
 * draws floor, reward and price from its module. A paid attempt closes its window with a boxed
 * true, for which the list waits before it closes too. Progress is kept in the module, not in the
 * views, so RefreshUI can run again at any time, as it does after a claim.
 */
#include "Entities/Seasonality/Challenge/ChallengeViews.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Rewards/Views/RewardInfoBubbles.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Entities/WorldProgress/RunRewards.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ChallengeWindowContext, Object) {}

REFLECT(ChallengeButtonController, Component) {
    FIELD(_SeasonController);
    FIELD(_IsEmptyToggle);
    FIELD(_Button).Required();
}

REFLECT(ChallengeScrollerController, AWindowBehaviour) {
    FIELD(_ChallengeButtonList);
    FIELD(_ComingSoonEntriesCount).Min(0);
    FIELD(_ChallengeModuleIDs);
    FIELD(_ChallengeDetailWindowDefinition).Required();
}

REFLECT(ChallengeWindowController, AWindowController) {
    FIELD(_SeasonController);
}

REFLECT(ChallengesStageProgressBarView, AViewBehaviour) {
    FIELD(_ProgressBar);
    FIELD(_CurrentProgressText);
    FIELD(_AnimateProgressDuration).Min(0);
}

REFLECT(ChallengesCheckpointRewardView, Component) {
    FIELD(_CheckpointRewardButton);
    FIELD(_MultiState);
}

REFLECT(ChallengePlayButton, AWindowBehaviour) {
    FIELD(_PlayButton).Required();
}

REFLECT(PlayChallengeLevelButton, AViewBehaviour) {
    FIELD(_ChallengeModuleID).Required();
    FIELD(_PlayButton).Required();
}

REFLECT(ChallengeModuleComponent, ASeasonModuleComponent<ChallengeLevelModule>) {
    FIELD(_CurrentCheckpointText);
    FIELD(_CurrentTotalStageText);
    FIELD(_ProgressBar);
    FIELD(_CheckpointRewardView);
    FIELD(_RewardDisplay);
    FIELD(_PriceDisplay);
    FIELD(_PlayButton);
    FIELD(_ClaimCheckpointRewardButtons);
    FIELD(_IsCheckpointRewardClaimableToggle);
}

// The list.

void ChallengeButtonController::OnWake() {
    _Button->ClickedSignal.AddListener(this, &ChallengeButtonController::RaiseClicked);
}

// For null only the toggle changes; the season controller keeps the season it had, so the toggle
// alone marks the entry as empty.
void ChallengeButtonController::SetChallengeModule(ChallengeLevelModule* module) {
    if (_IsEmptyToggle) _IsEmptyToggle->SetState(module == nullptr);
    if (module && _SeasonController) _SeasonController->SetSeason(module->ParentSeason());
}

void ChallengeScrollerController::OnLinked(IParentViewBehaviour& parent) {
    AWindowBehaviour::OnLinked(parent);
    if (SceneObject* list = _ChallengeButtonList.ParentTransform()) TransformExtensions::DestroyChildren(*list);
    // Removing first keeps a second link from opening two windows for one tap.
    _ChallengeButtonList.OnButtonClickedIndex().RemoveListener(this, &ChallengeScrollerController::OnButtonClicked);
    _ChallengeButtonList.OnButtonClickedIndex().AddListener(this, &ChallengeScrollerController::OnButtonClicked);
}

void ChallengeScrollerController::OnDestroy() {
    _ChallengeButtonList.Dispose();
    AWindowBehaviour::OnDestroy();
}

// Rebuilds the list at each show. An id without a matching season leaves no gap, so a button's
// index is also its index in `_modules`. With three ids of which two are found and two places to
// come, four buttons are active: 0 and 1 get modules, 2 and 3 get null.
void ChallengeScrollerController::OnShow() {
    AWindowBehaviour::OnShow();
    if (!_seasonalityManager) _seasonalityManager = AGame::TryGetService<SeasonalityManager>();
    _modules.clear();
    if (const Weak<SeasonalityManager>& seasons = _seasonalityManager) {
        // Seasons in any other state, such as those that are over, are left out of the list.
        const auto coming = [](const SeasonInstance& season) {
            const SeasonState state = season.CurrentState();
            return state == SeasonState::Upcoming || state == SeasonState::Announced ||
                   state == SeasonState::InProgress;
        };
        for (const Ref<SeasonModuleID>& id : _ChallengeModuleIDs) {
            if (!id) continue;
            if (ChallengeLevelModule* module = seasons->TryGetUniqueModule<ChallengeLevelModule>(*id, {}, coming))
                _modules.emplace_back(module);
        }
    }
    const int found = static_cast<int>(_modules.size());
    _ChallengeButtonList.UpdateActiveState(found + _ComingSoonEntriesCount);
    for (int i = 0; i < found + _ComingSoonEntriesCount; ++i) {
        if (ChallengeButtonController* button = _ChallengeButtonList.GetObjectAt(i))
            button->SetChallengeModule(i < found ? _modules[i].Get() : nullptr);
    }
}

void ChallengeScrollerController::OnButtonClicked(int index) {
    // Indices from the end of `_modules` on are the places still to come. The last test catches a
    // module that has gone since the list was filled, as the list holds them weakly.
    if (index < 0 || index >= static_cast<int>(_modules.size()) || !_modules[index]) return;
    OpenDetail(New<ChallengeWindowContext>(_modules[index].Get()));
}

// The context is taken by value so that the coroutine owns a reference while it is suspended;
// OnButtonClicked does not wait for it and returns at the first suspension.
Task<> ChallengeScrollerController::OpenDetail(Ref<ChallengeWindowContext> context) {
    // The destroy token ties the wait to this object's life, as the code after it uses the list's
    // own window.
    const WindowReturnData closed = co_await WithCancellation(
        _ChallengeDetailWindowDefinition->OpenWindow(context)->WaitForClosing(), DestroyToken());
    // An attempt that started leaves the list behind too.
    if (closed.TryCastResult<bool>() == true) CloseWindow(true);
}

// The detail window.

void ChallengeWindowController::PrepareToOpenWindow(ChallengeWindowContext& context) {
    WindowController::PrepareToOpenWindow(context);
    // The context holds its module weakly; if it is gone, the season controller keeps its season.
    if (_SeasonController && context.ChallengeModule)
        _SeasonController->SetSeason(context.ChallengeModule->ParentSeason());
}

// Its parts.

void ChallengesStageProgressBarView::SetProgress(int currentFloorNumber, int checkpointNumber, bool animate) {
    // Floor 3 of 10 gives 0.3. A checkpoint number of 0 gives an empty bar instead of a division
    // by zero.
    const float target =
        checkpointNumber > 0 ? static_cast<float>(currentFloorNumber) / static_cast<float>(checkpointNumber) : 0;
    if (_ProgressBar) {
        // A tween still running from an earlier call would go on writing its own values over the
        // new ones. The new tween starts from the slider's present value, so a call without
        // animation just before sets its starting point.
        Tweens::Kill(_ProgressBar.Get());
        if (animate && _AnimateProgressDuration > 0) {
            // The tween can outlive the slider, so the callback holds it weakly and tests it at
            // each step.
            const Weak<Slider> slider = _ProgressBar;
            Tweens::Value(_ProgressBar.Get(), _ProgressBar->Value(), target, _AnimateProgressDuration,
                          [slider](float value) {
                              if (slider) slider->SetValue(value);
                          });
        } else {
            _ProgressBar->SetValue(target);
        }
    }
    if (_CurrentProgressText) _CurrentProgressText->SetText(Format("{0}/{1}", currentFloorNumber, checkpointNumber));
}

void ChallengesCheckpointRewardView::SetRewardGenerator(const Ref<ARewardGenerator>& generator,
                                                        const GeneratorContext& checkpointContext) {
    if (!_CheckpointRewardButton) return;
    _CheckpointRewardButton->SetRewardGenerator(generator);
    _CheckpointRewardButton->SetRewardGeneratorContext(checkpointContext);
}

void ChallengesCheckpointRewardView::SetState(CheckpointRewardState state) {
    if (_MultiState) _MultiState->ApplyState(state);
}

// Starting an attempt.

void ChallengePlayButton::OnWake() {
    _PlayButton->SignalOnPurchaseSuccess.AddListener(this, &ChallengePlayButton::OnPurchased);
    AWindowBehaviour::OnWake();
}

void ChallengePlayButton::OnDestroy() {
    if (_PlayButton) _PlayButton->SignalOnPurchaseSuccess.RemoveListener(this, &ChallengePlayButton::OnPurchased);
    AWindowBehaviour::OnDestroy();
}

void ChallengePlayButton::SetModule(ChallengeLevelModule* module) {
    _module = module;
    if (module) _PlayButton->SetPurchaseCost(module->PricePerAttempt());
    // This is a snapshot: a season that starts or ends later changes the button only at the next
    // SetModule, which RefreshUI calls. A null module disables it.
    _PlayButton->PurchaseButton().SetInteractable(CanStart());
}

bool ChallengePlayButton::CanStart() const {
    const SeasonInstance* season = _module ? _module->ParentSeason() : nullptr;
    // A season that is not null implies a live `_module`, so the chain can use it without testing
    // it again.
    return season && IsActiveState(season->CurrentState()) && _module->IsActive() &&
           AGame::TryGetService<LevelManager>();
}

void ChallengePlayButton::OnPurchased() {
    const Weak<LevelManager> levels = AGame::TryGetService<LevelManager>();
    const Weak<ChallengeLevelModule> module = _module;
    // Runs after the price has been taken, so each condition that fails here must lead on to the
    // refund below.
    if (module && levels && module->ID() && levels->TryStartChallengeLevel(*module->ID())) {
        // Raised only once the level has started; ChallengeRunStartedPointsListener pays its
        // points on this event.
        AGame::GlobalEventAggregator().Trigger(ChallengeRunStartedEvent{module});
        CloseWindow(false, Boxed(true));
        return;
    }
    // The button has taken the price already; an attempt that does not start must not keep it.
    const CurrencyAmount& price = _PlayButton->PurchaseCost();
    // The amount comes from the button and not from the module, because a module that has gone is
    // one of the ways to get here.
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>(); currencies && price) {
        currencies->AddCurrency(price, DirtyFlag::OnEndOfFrame);
    }
    Log::Warning("[ChallengePlayButton] The attempt of {} did not start; its price is given back",
                 module ? module->UniqueID() : "no challenge");
}

void PlayChallengeLevelButton::OnShow() {
    AViewBehaviour::OnShow();
    // Added without a removal first, so it relies on OnHide running between two shows; otherwise
    // one click would start two attempts.
    _PlayButton->ClickedSignal.AddListener(this, &PlayChallengeLevelButton::OnClicked);
}

void PlayChallengeLevelButton::OnHide() {
    if (_PlayButton) _PlayButton->ClickedSignal.RemoveListener(this, &PlayChallengeLevelButton::OnClicked);
    AViewBehaviour::OnHide();
}

void PlayChallengeLevelButton::OnClicked() {
    // Unlike ChallengePlayButton, this takes no price, and raises no ChallengeRunStartedEvent of
    // its own.
    if (const Weak<LevelManager> levels = AGame::TryGetService<LevelManager>(); levels && _ChallengeModuleID) {
        if (!levels->TryStartChallengeLevel(*_ChallengeModuleID))
            Log::Warning("[PlayChallengeLevelButton] No season runs {}", _ChallengeModuleID->UniqueID());
    }
}

// The whole challenge.

void ChallengeModuleComponent::Refresh() {
    ASeasonModuleComponent::Refresh();
    RefreshUI();
}

// Undoes the subscriptions that RefreshUI makes, skipping buttons that are already gone.
void ChallengeModuleComponent::TerminateModule() {
    for (const Weak<Button>& button : _ClaimCheckpointRewardButtons) {
        if (button)
            button->ClickedSignal.RemoveListener(this, &ChallengeModuleComponent::OnClaimCheckpointRewardButtonClicked);
    }
}

// Redraws everything from the module and moves its last seen floor along. With an interval of 10,
// floor 23, one reward claimed and 17 last seen, the checkpoint is 2 and a reward is pending: the
// bar jumps to 7/10, slides to 10/10, and 10 is stored as seen. Once two are claimed, the next
// call starts at 0/10, slides to 3/10 and stores 23.
void ChallengeModuleComponent::RefreshUI() {
    ChallengeLevelModule* module = Module();
    if (!module) return;
    // The interval divides below, so an authored 0 must not get through.
    const int interval = std::max(module->CheckpointStageInterval(), 1);
    const int current = module->CurrentStageIndex();
    // A season without a record has claimed nothing and seen nothing; its getters say -1.
    const int claimed = std::max(module->IntervalRewardsClaimed(), 0);
    const int seen = std::max(module->LastSeenStageIndex(), 0);
    const int checkpoint = current / interval;
    const bool pending = claimed < checkpoint;

    // The checkpoint is shown counted from 1, as the one being worked on: floor 23 shows 3. The
    // floor itself is shown as stored, counted from 0.
    if (_CurrentCheckpointText) _CurrentCheckpointText->SetText(Format("{0}", checkpoint + 1));
    if (_CurrentTotalStageText) _CurrentTotalStageText->SetText(Format("{0}", current));
    if (_ProgressBar) {
        // Puts the bar where the player last saw it, without animation, so that the second call
        // slides on from there.
        _ProgressBar->SetProgress(seen % interval, interval, false);
        if (pending) {
            _ProgressBar->SetProgress(interval, interval, true);
            // A multiple of the interval leaves a remainder of 0, so after the claim the bar
            // starts empty and does not slide back from full.
            module->SetLastSeenStageIndex(claimed * interval);
        } else {
            // With nothing pending, the current floor lies below the next unclaimed checkpoint, so
            // the minimum is the current floor and the remainder its distance from the last
            // checkpoint.
            _ProgressBar->SetProgress(std::min(interval * (claimed + 1), current) % interval, interval, true);
            module->SetLastSeenStageIndex(current);
        }
    }
    if (_CheckpointRewardView) {
        _CheckpointRewardView->SetRewardGenerator(module->CheckpointRewardGenerator(),
                                                  module->CurrentCheckpointRewardGeneratorContext());
        _CheckpointRewardView->SetState(pending ? ChallengesCheckpointRewardView::CheckpointRewardState::Claimable
                                                : ChallengesCheckpointRewardView::CheckpointRewardState::NotClaimable);
    }
    if (_RewardDisplay) {
        _RewardDisplay->CleanDisplay();
        // The preview assumes a win at the highest floor ever reached, not at the current one.
        // Without a cross-season record that index is -1 and is passed on as it is.
        const auto preview = New<RunRewardContext>(module->MaxReachedStageIndex(), RunResultType::Win, 1.0f, 0.0f, 1);
        std::vector<Ref<ARewardGenerator>> generators;
        for (const Ref<ARewardGenerator>& generator :
             {module->RunRewardGenerator(), module->SuccessfulRunRewardGenerator()}) {
            if (generator) generators.push_back(generator);
        }
        _RewardDisplay->DisplayRewardGenerator(generators, preview);
    }
    if (_PriceDisplay) _PriceDisplay->SetAmount(module->PricePerAttempt());
    if (_PlayButton) _PlayButton->SetModule(module);
    for (const Weak<Button>& button : _ClaimCheckpointRewardButtons) {
        if (!button) continue;
        // RefreshUI runs many times on the same buttons; without the removal, each run would add
        // another claim to a single tap.
        button->ClickedSignal.RemoveListener(this, &ChallengeModuleComponent::OnClaimCheckpointRewardButtonClicked);
        button->ClickedSignal.AddListener(this, &ChallengeModuleComponent::OnClaimCheckpointRewardButtonClicked);
    }
    if (_IsCheckpointRewardClaimableToggle) _IsCheckpointRewardClaimableToggle->SetState(pending);
}

void ChallengeModuleComponent::OnClaimCheckpointRewardButtonClicked() {
    ChallengeLevelModule* module = Module();
    if (!module) return;
    // The claim window opens only after the claim; the window is watched from then on, and the view refreshed when
    // it has closed.
    const Action<> onOpened(this, [this] {
        // The claim window is taken to be the topmost one at the moment of the callback. If there
        // is none, no refresh follows from here.
        const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
        if (WindowDetail* top = windows ? windows->GetTopWindow() : nullptr) RefreshAfterClaimWindow(top);
    });
    module->TryToClaimIntervalReward(New<OpenWindowClaimMetaData>(
        ClaimWindowBehavior::ShowOnlySummary, VisualPresetDefinedBundle(), onOpened, false, nullptr, nullptr));
}

Task<> ChallengeModuleComponent::RefreshAfterClaimWindow(Weak<WindowDetail> window) {
    // A window that has already gone is not waited for, and the refresh comes at once. RefreshUI
    // asks for the module again, as it may have changed during the wait.
    if (window) co_await window->WaitForClosed();
    RefreshUI();
}

}  // namespace Entities
