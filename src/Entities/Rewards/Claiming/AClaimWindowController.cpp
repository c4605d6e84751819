/*
 * Runs a window that shows a claim's rewards either all together or one at a time in detail.
 * Preparing it flattens and filters the context's reward into two equal lists, then lets
 * TryInitializeWindowBehavior choose the first view. From the summary a tapped reward opens in
 * detail, and the close buttons then lead back before they close anything. The claim itself is
 * already done by then; its visual part is played as the window closes.
 */
#include "Entities/Rewards/Claiming/AClaimWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Rewards/Claiming/RewardSummaryRevealController.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"

namespace Entities {

// _WindowState, _SummaryDisplay and _DetailedDisplay are used without a null check while the
// window runs, so they must be set; the toggles and the reveal controller may be missing.
REFLECT(AClaimWindowController<>, AWindowController) {
    FIELD(_WindowState).Required();
    FIELD(_VisualSwitcher);
    FIELD(_HadPopupToggle);
    FIELD(_CloseButtons);
    FIELD(_AllowSummary);
    FIELD(_RewardSummaryRevealController);
    FIELD(_SummaryDisplay).Required();
    FIELD(_DetailedDisplay).Required();
    FIELD(_DetailedViewButtonToggle);
    FIELD(_DetailedViewRevealSoundName);
}

REFLECT(SimpleClaimWindowController, AClaimWindowController<>) {}

Ref<ClaimWindowContext> AClaimWindowController<>::GetDefaultContext() const {
    const CurrencyAmount sample(CurrencyGlobalData::Instance()->SoftCurrency, 100);
    // The empty ClaimResultContext matters: with a null one PrepareToOpenWindow would stop before
    // it shows anything.
    return New<ClaimWindowContext>(New<CurrencyIntRewardInstance>(sample), New<ClaimResultContext>());
}

void AClaimWindowController<>::PrepareToOpenWindow(ClaimWindowContext& context) {
    // First of all, so that the window can be closed even if it has nothing to show.
    for (const Weak<Button>& button : _CloseButtons)
        button->ClickedSignal.AddListener(this, &AClaimWindowController<>::OnCloseButton);
    // Clears what an earlier showing may have left behind: a detail opened from the summary, or
    // buttons disabled by a reveal.
    _closeLeadsToSummary = false;
    SetCloseButtonsInteractable(true);

    if (!context.ClaimContext) return Debug::LogError("[ClaimWindowController] ClaimContext is null!");
    _AllowSummary = Behavior() != ClaimWindowBehavior::ShowOnlyPopup;
    if (_HadPopupToggle)
        _HadPopupToggle->SetState(Behavior() == ClaimWindowBehavior::ShowOnlyPopup ||
                                  Behavior() == ClaimWindowBehavior::ShowBoth);
    if (!context.Reward()) return;

    _VisualSwitcher.ApplyPresets(context.MetaData().VisualPreset());
    // Both lists start equal. A subclass may take rewards off the queue as it shows them, while
    // _currentRewards stays whole for the summary.
    _rewardsQueue = _currentRewards = RewardUtils::FilterOutHiddenRewards(
        CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrenciesToList(context.Reward()));
    TryInitializeWindowBehavior();
    // Does not wipe a summary chosen just above, because ShowSummaryOrOnlyReward waits two frames
    // before it fills the display.
    _SummaryDisplay->CleanDisplay();
}

bool AClaimWindowController<>::TryInitializeWindowBehavior() {
    if (Behavior() != ClaimWindowBehavior::ShowOnlySummary) return false;
    ShowSummaryOrOnlyReward();
    return true;
}

void AClaimWindowController<>::ShowSummaryOrOnlyReward() {
    const auto show = [this] {
        // Three rewards give a summary, a single one gives its detail at once, and an empty list
        // gives neither. The list is read when this runs, not when it is queued.
        if (_currentRewards.size() > 1) ShowSummary(false);
        if (_currentRewards.size() == 1) ShowRewardDetailed(*_currentRewards.front(), false);
    };
    ComponentExtensions::InvokeInFrames(*this, show, 2);
}

void AClaimWindowController<>::ShowSummary(bool returningFromDetailed) {
    _closeLeadsToSummary = false;
    _WindowState->ApplyState(STATE_SUMMARY);
    if (_DetailedViewButtonToggle) _DetailedViewButtonToggle->SetState(false);
    _SummaryDisplay->ReplaceRewardInstance(New<MultiRewardInstance>(_currentRewards));
    if (!_RewardSummaryRevealController) return;

    // Playing ends an earlier reveal, so only listen afterwards.
    _RewardSummaryRevealController->PlayRevealEffect(returningFromDetailed);
    _RewardSummaryRevealController->EffectCompletedSignal.AddOnce(this,
                                                                  &AClaimWindowController<>::OnRevealEffectCompleted);
    // Only reached with a reveal controller; without one, no completion would come to enable the
    // buttons again.
    SetCloseButtonsInteractable(false);
}

void AClaimWindowController<>::OnRevealEffectCompleted() {
    SetCloseButtonsInteractable(true);
}

void AClaimWindowController<>::ShowRewardDetailed(IRewardInstance& reward, bool isFromSummary) {
    if (_RewardSummaryRevealController) _RewardSummaryRevealController->KillEffect();
    if (_DetailedViewButtonToggle) _DetailedViewButtonToggle->SetState(isFromSummary);
    // A detail opened from the summary must lead back to it; a reward shown on its own has no
    // summary behind it, so there the button closes the window.
    _closeLeadsToSummary = isFromSummary;
    if (!isFromSummary) Sounds::Play(_DetailedViewRevealSoundName);
    _WindowState->ApplyState(STATE_DETAILED);
    _DetailedDisplay->ReplaceRewardInstance(&reward);
}

void AClaimWindowController<>::OnCloseButton() {
    _closeLeadsToSummary ? OnDetailedViewBackClicked() : OnCloseClicked();
}

void AClaimWindowController<>::SetCloseButtonsInteractable(bool interactable) {
    for (const Weak<Button>& button : _CloseButtons) button->SetInteractable(interactable);
}

bool AClaimWindowController<>::HandleGameEvent(std::string_view eventID, const Ref<Object>& param) {
    const auto reward = Cast<IRewardInstance>(param);
    if (!reward || eventID != RewardInstanceButtonDisplay::REWARD_DISPLAY_CLICKED_EVENT)
        return WindowController::HandleGameEvent(eventID, param);
    ShowRewardDetailed(*reward, true);
    return true;
}

void AClaimWindowController<>::OnDestroy() {
    WindowController::OnDestroy();
    // The display and the buttons are weak references that may be gone by now, hence the checks
    // that other methods do without.
    if (_SummaryDisplay) _SummaryDisplay->CleanDisplay();
    for (const Weak<Button>& button : _CloseButtons)
        if (button) button->ClickedSignal.RemoveListener(this, &AClaimWindowController<>::OnCloseButton);
}

void AClaimWindowController<>::OnWindowOpened() {
    WindowController::OnWindowOpened();
    if (const Action<>& callback = CurrentContext().MetaData().CallbackOnClaimWindowOpened()) callback();
}

void AClaimWindowController<>::OnWindowClosing() {
    if (_RewardSummaryRevealController) _RewardSummaryRevealController->KillEffect();
    _SummaryDisplay->CleanDisplay();
    WindowController::OnWindowClosing();
    const auto claimer = AGame::Service<IGlobalRewardClaimer>();
    // Comes after the window's own closing steps. A null claim context, which PrepareToOpenWindow
    // lets through with an error, has nothing to play.
    if (claimer && HasContext() && CurrentContext().ClaimContext)
        claimer->PerformVisualClaim(*CurrentContext().ClaimContext);
}

bool SimpleClaimWindowController::TryInitializeWindowBehavior() {
    ShowSummaryOrOnlyReward();
    return true;
}

}  // namespace Entities
