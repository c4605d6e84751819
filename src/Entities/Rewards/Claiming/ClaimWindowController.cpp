/*
 * Plays a chest that gives up its rewards one by one, then shows the summary or closes. Each step
 * is driven from two sides: events in the chest's animation, passed on by ChestAnimationEvents,
 * and taps on the continue buttons. Both work on the queue filled by the base class and on three
 * flags: the chest is animating, the reward is visible, the reward has popped. Whichever side
 * comes first takes the step's one reward.
 */
#include "Entities/Rewards/Claiming/ClaimWindowController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Format/Format.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(ChestAnimationEvents, Component) {
    FIELD(_Sounds);
}

REFLECT(ClaimWindowController, AClaimWindowController<>) {
    FIELD(_ChestAnimator).Required();
    FIELD(_AnimatorEvents);
    FIELD(_ContinueButtons);
    FIELD(_SkipAllButtonToggle);
    FIELD(_SkipAllButton);
    FIELD(_ShowRemainingRewardsToggle);
    FIELD(_RemainingRewardsText);
    FIELD(_ChestSingleRewardDisplay);
    FIELD(_PopupSoundEffect);
}

void ChestAnimationEvents::OnWake() {
    const Weak<Animator> animator = GetComponent<Animator>();
    animator->EventSignal.AddListener(this, [this](const auto& name) { OnClipEvent(name); });
}

void ChestAnimationEvents::OnClipEvent(std::string_view name) {
    // Looks up a sound for every event name, while only the four names below are passed on. They
    // must match the names used in the animation exactly.
    Sounds::Play(_Sounds.GetOr(std::string(name)));
    if (name == "RewardPopup") RewardPopup();
    if (name == "RewardUnveil") RewardUnveil();
    if (name == "RewardVisible") RewardVisible();
    if (name == "RewardOpened") RewardOpened();
}

void ClaimWindowController::OnWake() {
    AClaimWindowController<>::OnWake();
    for (const Weak<Button>& button : _ContinueButtons)
        button->ClickedSignal.AddListener(this, &ClaimWindowController::OnContinueClicked);
    if (_SkipAllButton) _SkipAllButton->ClickedSignal.AddListener(this, &ClaimWindowController::OnSkipAllButtonClicked);
    // Without the chest's events, taps alone move the steps on.
    if (!_AnimatorEvents) return;
    _AnimatorEvents->RewardPopupSignal.AddListener(this, &ClaimWindowController::OnChestRewardPopup);
    _AnimatorEvents->RewardVisibleSignal.AddListener(this, &ClaimWindowController::OnChestRewardVisible);
    _AnimatorEvents->RewardOpenedSignal.AddListener(this, &ClaimWindowController::OnChestRewardOpened);
}

void ClaimWindowController::OnDestroy() {
    AClaimWindowController<>::OnDestroy();
    for (const Weak<Button>& button : _ContinueButtons)
        if (button) button->ClickedSignal.RemoveListener(this, &ClaimWindowController::OnContinueClicked);
    if (_SkipAllButton)
        _SkipAllButton->ClickedSignal.RemoveListener(this, &ClaimWindowController::OnSkipAllButtonClicked);
    if (!_AnimatorEvents) return;
    _AnimatorEvents->RewardPopupSignal.RemoveListener(this, &ClaimWindowController::OnChestRewardPopup);
    _AnimatorEvents->RewardVisibleSignal.RemoveListener(this, &ClaimWindowController::OnChestRewardVisible);
    _AnimatorEvents->RewardOpenedSignal.RemoveListener(this, &ClaimWindowController::OnChestRewardOpened);
}

bool ClaimWindowController::TryInitializeWindowBehavior() {
    // The base class handles ShowOnlySummary itself and returns false for the rest, which start
    // with the chest.
    if (!AClaimWindowController<>::TryInitializeWindowBehavior()) StartWindowFlow();
    return true;
}

void ClaimWindowController::StartWindowFlow() {
    _WindowState->ApplyState(STATE_CHEST_ANIMATION);
    BeginStep(TRIGGER_OPEN_CHEST);
    RefreshSkipAll();
}

void ClaimWindowController::BeginStep(const char* trigger) {
    _animatingChest = true;
    // Clearing _rewardPopped is what lets OnChestRewardPopup take the next reward; left true, the
    // step would give up nothing.
    _rewardVisible = _rewardPopped = false;
    Trigger(trigger);
}

void ClaimWindowController::OnContinueClicked() {
    if (_animatingChest) {
        // Read before SkipAnimation, which sets _rewardVisible to true in any case.
        const bool wasVisible = _rewardVisible;
        SkipAnimation();
        // With rewards A and B, a tap before A is visible only cuts the animation short and shows
        // A; the next tap goes on to B. If A was visible already, one tap does both. During the
        // last reward's animation a tap only ends it, and a further one leads to the summary or
        // closes the window.
        if (wasVisible && !_rewardsQueue.empty()) ShowNextReward();
    } else if (!_rewardsQueue.empty()) {
        ShowNextReward();
    } else {
        AllowSummary() ? ShowSummary(false) : CloseWindow();
    }
}

void ClaimWindowController::SkipAnimation() {
    _animatingChest = false;
    _rewardVisible = true;
    // A step gives up one reward, whether the chest let it out or the tap did.
    if (!_rewardPopped) OnChestRewardPopup();
    Trigger(TRIGGER_SKIP);
    // Comes after the pop, so that it sees the shortened queue: once the last reward is out there
    // is nothing left to skip.
    RefreshSkipAll();
}

void ClaimWindowController::OnChestRewardPopup() {
    // The chest's own pop may still come after a tap has let the step's reward out: it must not take the next one.
    if (_rewardsQueue.empty() || _rewardPopped) return;
    // Held by its own Ref, because the erase below destroys the one in the queue.
    const Ref<IRewardInstance> reward = _rewardsQueue.front();
    _rewardsQueue.erase(_rewardsQueue.begin());
    // Shown again for each chest that the window opens, having been put away by the last summary.
    if (_ShowRemainingRewardsToggle) _ShowRemainingRewardsToggle->SetState(!_rewardsQueue.empty());
    // With three rewards queued, the first pop shows 2 and the last shows 0 with the toggle off.
    if (_RemainingRewardsText) _RemainingRewardsText->SetText(Format("{0}", _rewardsQueue.size()));
    if (_ChestSingleRewardDisplay) _ChestSingleRewardDisplay->ReplaceRewardInstance(reward);
    _rewardPopped = true;
}

void ClaimWindowController::OnChestRewardVisible() {
    // The animation is still running, but from here a tap moves on to the next reward instead of
    // only revealing this one.
    _animatingChest = _rewardVisible = true;
    RefreshSkipAll();
}

void ClaimWindowController::OnChestRewardOpened() {
    _animatingChest = false;
    _rewardVisible = true;
    RefreshSkipAll();
}

void ClaimWindowController::RefreshSkipAll() {
    if (_SkipAllButtonToggle) _SkipAllButtonToggle->SetState(AllowSummary() && !_rewardsQueue.empty());
}

void ClaimWindowController::ShowSummary(bool returningFromDetailed) {
    AClaimWindowController<>::ShowSummary(returningFromDetailed);
    if (_ShowRemainingRewardsToggle) _ShowRemainingRewardsToggle->SetState(false);
    Trigger(TRIGGER_SHOW_SUMMARY);
    if (_SkipAllButtonToggle) _SkipAllButtonToggle->SetState(false);
}

void ClaimWindowController::ShowRewardDetailed(IRewardInstance& reward, bool isFromSummary) {
    if (_ShowRemainingRewardsToggle) _ShowRemainingRewardsToggle->SetState(false);
    if (!isFromSummary && _SkipAllButtonToggle) _SkipAllButtonToggle->SetState(false);
    AClaimWindowController<>::ShowRewardDetailed(reward, isFromSummary);
    Trigger(TRIGGER_SHOW_SUMMARY);
    if (!Strings::IsBlank(_PopupSoundEffect)) Sounds::Play(_PopupSoundEffect);
}

// A trigger sent through here must also be in the list, or a later call would not clear it.
void ClaimWindowController::Trigger(const char* trigger) {
    // Only the latest counts: one left over from a quick tap would set off a step that nobody asked for.
    for (const char* other : {TRIGGER_OPEN_CHEST, TRIGGER_SHOW_SUMMARY, TRIGGER_NEXT_CHEST_REWARD, TRIGGER_SKIP})
        _ChestAnimator->ResetTrigger(other);
    _ChestAnimator->SetTrigger(trigger);
}

}  // namespace Entities
