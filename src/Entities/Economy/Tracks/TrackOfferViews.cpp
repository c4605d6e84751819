/*
 * Shows track offers and passes the player's presses on to TrackOfferManager. The menu button and
 * the popup task both open the window with the definition's context, and TrackOfferController then
 * fills one control for each day. A press on a day or on the shared claim button goes to the
 * manager, after which the window redraws from the saved data instead of trusting the press.
 * Listeners added when a view starts are removed when it ends, so the paired methods must be
 * changed together.
 */
#include "Entities/Economy/Tracks/TrackOfferViews.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Tracks/TrackOfferManager.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(FirstPurchaseRewardController, Component) {
    FIELD(_FirstPurchaseOfferState).Required();
    FIELD(_RewardDisplay);
    FIELD(_ClaimButton);
}

REFLECT(TrackOfferController, ASpecialOfferController) {
    FIELD(_RewardControllers);
    FIELD(_NextRewardTimer);
    FIELD(_ClaimButton);
    FIELD(_OfferDisplay);
}

REFLECT(FirstPurchaseOfferButtonController, AViewBehaviour) {
    FIELD(_FirstPurchaseVariable);
    FIELD(_TrackOfferRewardsDefinition).Required();
    FIELD(_IsVisibleToggle).Required();
    FIELD(_OpenWindowButton).Required();
    FIELD(_OfferWindow).Required();
}

REFLECT(TryOpenTrackOfferTask, AWindowPopupTask) {
    FIELD(_WindowDefinition).Required();
    FIELD(_FirstPurchaseVariable);
    FIELD(_TrackOfferRewardsDefinition).Required();
}

void FirstPurchaseRewardController::SetReward(const Ref<ChestDefinition>& chest, int dayIndex) {
    // Stored before the display check, so that a control without a display still reports the right
    // day when pressed.
    _dayIndex = dayIndex;
    if (!_RewardDisplay) return;
    // Clearing first means a null chest leaves the display empty instead of showing the previous
    // reward.
    _RewardDisplay->CleanDisplay();
    if (chest) _RewardDisplay->DisplayRewardGenerator(*chest->RewardGenerator());
}

void FirstPurchaseRewardController::SetState(FirstPurchaseRewardState state) {
    if (_FirstPurchaseOfferState) _FirstPurchaseOfferState->ApplyState(state);
}

void FirstPurchaseRewardController::OnEnable() {
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &FirstPurchaseRewardController::OnClick);
}

void FirstPurchaseRewardController::OnDisable() {
    if (_ClaimButton) _ClaimButton->ClickedSignal.RemoveListener(this, &FirstPurchaseRewardController::OnClick);
}

namespace {
constexpr std::string_view WRONG_CONTEXT =
    "Window was opened with wrong data in context, data is {}, should have been of type: TrackOfferRewardsDefinition";
}  // namespace

void TrackOfferController::Initialize(const Ref<Object>& data) {
    const Ref<TrackOfferRewardsDefinition> definition = Cast<TrackOfferRewardsDefinition>(data);
    // Wrong data leaves _definition null with nothing subscribed. The other methods test for that,
    // so the window stays inert and Terminate has nothing to undo.
    if (!definition) {
        Log::Error(WRONG_CONTEXT, data ? data->TypeName() : "null");
        return;
    }
    _definition = definition;
    _manager = AGame::Service<TrackOfferManager>();
    if (_OfferDisplay) _OfferDisplay->SetInstance(definition->PurchaseOffer()->GetCurrentBaseOffer());
    // Hidden until UpdateTimerView, further down, has decided whether there is anything to wait
    // for.
    if (_NextRewardTimer) _NextRewardTimer->Owner().SetActive(false);
    if (_manager) {
        _manager->OfferPurchasedSignal.AddListener(this, &TrackOfferController::OnPurchased);
        _manager->NewDaySignal.AddListener(this, &TrackOfferController::OnNewDay);
    }
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &TrackOfferController::OnClaimPressed);
    const int days = DayCount();
    for (int i = 0; i < static_cast<int>(_RewardControllers.size()); ++i) {
        FirstPurchaseRewardController* control = _RewardControllers[i].Get();
        if (!control) continue;
        // A control beyond the track could never be claimed, and would keep the window from closing.
        control->Owner().SetActive(i < days);
        // With seven controls and five chests, controls 5 and 6 are hidden and get neither a
        // listener nor a reward.
        if (i >= days) continue;
        control->OnClaimed.AddListener(this, &TrackOfferController::OnDayClaimed);
        control->SetReward(definition->Chest(i), i);
    }
    UpdateTimerView();
    UpdateState();
}

void TrackOfferController::Terminate() {
    // A set _definition marks a finished Initialize. It is cleared at the end, so a second call
    // does nothing.
    if (!_definition) return;
    if (_manager) {
        _manager->OfferPurchasedSignal.RemoveListener(this, &TrackOfferController::OnPurchased);
        _manager->NewDaySignal.RemoveListener(this, &TrackOfferController::OnNewDay);
    }
    if (_ClaimButton) _ClaimButton->ClickedSignal.RemoveListener(this, &TrackOfferController::OnClaimPressed);
    for (const Weak<FirstPurchaseRewardController>& control : _RewardControllers) {
        if (control) control->OnClaimed.RemoveListener(this, &TrackOfferController::OnDayClaimed);
    }
    _definition = nullptr;
}

int TrackOfferController::DayCount() const {
    if (!_definition) return 0;
    // Taking the smaller number keeps an index below it valid for both the controls and the
    // chests. Chests beyond the last control are not shown in this window.
    return std::min(static_cast<int>(_RewardControllers.size()), _definition->ChestCount());
}

void TrackOfferController::UpdateTimerView() {
    // OnNewDay calls this after UpdateState, which may have asked the window to close, so the
    // definition is checked again.
    if (!_NextRewardTimer || !_definition) return;
    _NextRewardTimer->SetTimerID(TrackOfferManager::NEXT_REWARD_TIMER_ID);
    const FirstPurchaseOfferData& data = _definition->Data();
    // The countdown shows only while there is nothing to claim now. On a five-day track bought on
    // the 10th it can appear through the 14th, when four days have passed, and is hidden from the
    // 15th.
    _NextRewardTimer->Owner().SetActive(data.IsPurchased() && data.DaysSincePurchase() < DayCount() && _manager &&
                                        !_manager->CanClaim(*_definition));
}

void TrackOfferController::UpdateState() {
    if (!_definition) return;
    const FirstPurchaseOfferData& data = _definition->Data();
    const int count = DayCount();
    // Before the purchase the claimed list and the date are not consulted: every day looks Normal,
    // and the method returns before the closing check.
    if (!data.IsPurchased()) {
        if (_ClaimButton) _ClaimButton->Owner().SetActive(false);
        for (int i = 0; i < count; ++i) {
            if (_RewardControllers[i]) _RewardControllers[i]->SetState(FirstPurchaseRewardState::Normal);
        }
        return;
    }
    if (_ClaimButton) _ClaimButton->Owner().SetActive(_manager && _manager->CanClaim(*_definition));
    const int days = data.DaysSincePurchase();
    bool anyUnclaimed = false;
    for (int i = 0; i < count; ++i) {
        const bool claimed = data.IsDayClaimed(i);
        // Counted before the control is checked, so an unclaimed day whose control is missing
        // still keeps the window open.
        anyUnclaimed |= !claimed;
        if (!_RewardControllers[i]) continue;
        // Two days after the purchase, with only day 0 claimed, day 0 is Claimed, days 1 and 2 are
        // Claimable, and day 3 onwards is Normal. Claimed is tested first, because a claimed day
        // is usually also a due one.
        _RewardControllers[i]->SetState(claimed     ? FirstPurchaseRewardState::Claimed
                                        : i <= days ? FirstPurchaseRewardState::Claimable
                                                    : FirstPurchaseRewardState::Normal);
    }
    // A track without days has nothing unclaimed either; the count check keeps its window from
    // closing at once.
    if (count > 0 && !anyUnclaimed) SignalCloseWindow.Dispatch();
}

void TrackOfferController::OnNewDay() {
    UpdateState();
    UpdateTimerView();
}

// UpdateState runs last and has the final word on the claim button, showing it only if the manager
// finds a day to claim.
void TrackOfferController::OnPurchased() {
    if (_ClaimButton) _ClaimButton->Owner().SetActive(true);
    UpdateTimerView();
    UpdateState();
}

void TrackOfferController::OnDayClaimed(int day) {
    if (!_definition || !_manager) return;
    // The result is not needed. A refused claim leaves the saved data as it was, so the redraw
    // shows the day in its former state and the player can press again.
    _manager->ClaimDay(day, *_definition);
    UpdateTimerView();
    UpdateState();
}

void TrackOfferController::OnClaimPressed() {
    if (!_definition || !_manager) return;
    // Claiming the last open day makes the UpdateState below dispatch SignalCloseWindow, so keep
    // that call at the end.
    _manager->ClaimFirstAvailable(*_definition);
    UpdateTimerView();
    UpdateState();
}

namespace {
FirstPurchaseOfferData& DataOf(const Ref<FirstPurchaseOfferVariable>& variable,
                               const TrackOfferRewardsDefinition& definition) {
    // Lets content point a button or popup at another variable; without one, the track's own
    // progress is used.
    return variable ? variable->Data() : definition.Data();
}
}  // namespace

bool FirstPurchaseOfferButtonController::IsVisible() const {
    // Being bought plays no part. On a five-chest track the button shows with zero to four claims
    // and goes away at five; a track without chests gives 0 < 0 and is never shown.
    return _TrackOfferRewardsDefinition->IsAvailable() &&
           static_cast<int>(DataOf(_FirstPurchaseVariable, *_TrackOfferRewardsDefinition).ClaimedDays().size()) <
               _TrackOfferRewardsDefinition->ChestCount();
}

void FirstPurchaseOfferButtonController::OnShow() {
    UpdateVisibility();
    if (_OpenWindowButton)
        _OpenWindowButton->ClickedSignal.AddListener(this, &FirstPurchaseOfferButtonController::OnClick);
}

void FirstPurchaseOfferButtonController::OnHide() {
    if (_OpenWindowButton)
        _OpenWindowButton->ClickedSignal.RemoveListener(this, &FirstPurchaseOfferButtonController::OnClick);
}

void FirstPurchaseOfferButtonController::UpdateVisibility() {
    if (_IsVisibleToggle) _IsVisibleToggle->SetState(IsVisible());
}

void FirstPurchaseOfferButtonController::OnClick() {
    // Without a window service the press does nothing.
    if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>())
        windows->OpenWindowOnRoot(_OfferWindow, _TrackOfferRewardsDefinition->WindowContext());
}

Task<> TryOpenTrackOfferTask::Execute(CancellationToken token) {
    const Weak<TrackOfferManager> manager = AGame::TryGetService<TrackOfferManager>();
    if (!manager || !_TrackOfferRewardsDefinition->IsAvailable()) co_return;
    FirstPurchaseOfferData& data = DataOf(_FirstPurchaseVariable, *_TrackOfferRewardsDefinition);
    // Due means the manager still lists the track: it was available and not bought at load, and
    // has not been marked as displayed in this run.
    const bool due = std::ranges::any_of(manager->OfferToDisplayOnLoad(),
                                         [&](const auto& shown) { return shown == _TrackOfferRewardsDefinition; });
    // A track never shown before passes even when it is not due, for instance when it became
    // available after loading. One shown before passes only if it is due.
    if (data.FirstPopUpDisplayed() && !due) co_return;
    // Both marks are set before the wait, so a cancelled wait, or another run of the task while
    // the window is open, does not bring the popup up again.
    manager->OfferDisplayed(*_TrackOfferRewardsDefinition);
    data.SetFirstPopUpDisplayed(true);
    // The task lasts until the window gives its result or the token is cancelled, rather than
    // ending as soon as the window opens.
    co_await WithCancellation(
        OpenAndWaitForWindowResult(_WindowDefinition, _TrackOfferRewardsDefinition->WindowContext()), token);
}

}  // namespace Entities
