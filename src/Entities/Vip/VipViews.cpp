/*
 * Draws the membership window and passes the daily claim on to the membership service. While the
 * window is shown, four signals of that service lead to its Refresh, which has both tier sections
 * read their state from the service again. The sections keep no copy of that state, so a redraw
 * needs no knowledge of what changed. The service may be absent; a section then leaves its
 * controls as they are.
 */
#include "Entities/Vip/VipViews.h"

#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Vip/VipManager.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {

REFLECT(VipMembershipDisplay, ParentViewBehaviour) {
    FIELD(_ActiveToggle);
    FIELD(_ClaimButton);
    FIELD(_ButtonStateBehaviour);
    FIELD(_DaysUnclaimed);
    FIELD(_HasMoreDaysUnclaimed);
    FIELD(_OneTimeRewardDisplay);
    FIELD(_DailyRewardDisplay);
    FIELD(_TimeLeftTimerView);
    FIELD(_ClaimTimerView);
    FIELD(_VipType);
}

REFLECT(VipWindowController, AWindowController) {
    FIELD(_BasicVipSection);
    FIELD(_PremiumVipSection);
    FIELD(_HasNoAdsPurchasedToggle);
}

namespace {

// The old content goes first, so a null generator leaves the display empty instead of still
// showing the last reward.
void Show(const Weak<RewardGeneratorDisplayController>& display, const Ref<ARewardGenerator>& generator) {
    if (!display) return;
    display->CleanDisplay();
    if (generator) display->DisplayRewardGenerator(*generator);
}

void Set(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

}  // namespace

// One tier.

void VipMembershipDisplay::OnShow() {
    // This only empties the reward displays. Their content comes from UpdateState, which the
    // window calls from its Refresh.
    ParentViewBehaviour::OnShow();
    _vipManager = AGame::TryGetService<VipManager>();
    CleanRewardDisplays();
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &VipMembershipDisplay::OnClaimClicked);
}

// The button's sound hears the same signal, so only this view's own listener goes.
void VipMembershipDisplay::OnHide() {
    if (_ClaimButton) _ClaimButton->ClickedSignal.RemoveListener(this, &VipMembershipDisplay::OnClaimClicked);
    ParentViewBehaviour::OnHide();
}

void VipMembershipDisplay::CleanRewardDisplays() {
    if (_OneTimeRewardDisplay) _OneTimeRewardDisplay->CleanDisplay();
    if (_DailyRewardDisplay) _DailyRewardDisplay->CleanDisplay();
}

void VipMembershipDisplay::OnClaimClicked() {
    // A refused claim leaves the view as it is; only a successful one redraws it.
    if (_vipManager && _vipManager->TryClaimDailyReward(_VipType)) UpdateState();
}

void VipMembershipDisplay::UpdateState() {
    // Covers a call that comes before OnShow, or after an OnShow that found no service.
    if (!_vipManager) _vipManager = AGame::TryGetService<VipManager>();
    if (!_vipManager) return;
    VipManager& vip = *_vipManager;
    Set(_ActiveToggle, vip.IsActive(_VipType));
    if (_ButtonStateBehaviour) {
        // A membership that has been claimed for now is the Active state and shows the button as
        // Claimed. There is no default case, so any other value would leave the button's state
        // untouched.
        switch (vip.GetMembershipState(_VipType)) {
            case VipMembershipState::NotPurchased: _ButtonStateBehaviour->ApplyState(ButtonState::Price); break;
            case VipMembershipState::ClaimAvailable: _ButtonStateBehaviour->ApplyState(ButtonState::Claim); break;
            case VipMembershipState::Active: _ButtonStateBehaviour->ApplyState(ButtonState::Claimed); break;
        }
    }
    // With 1 day unclaimed the text gets 1 and the extra toggle is off; with 3 it gets 3 and the
    // toggle is on.
    const int days = vip.GetDaysUnclaimed(_VipType);
    if (_DaysUnclaimed) _DaysUnclaimed->SetVariable("DAYS", days);
    Set(_HasMoreDaysUnclaimed, days > 1);
    Show(_OneTimeRewardDisplay, vip.GetPurchaseRewardGenerator(_VipType));
    Show(_DailyRewardDisplay, vip.GetDailyRewardGenerator(_VipType));
    // The timer views are given a timer's id, not a duration, so no remaining time is worked out
    // here.
    if (_TimeLeftTimerView) _TimeLeftTimerView->SetTimerID(VipManager::GetActiveTimerID(_VipType));
    if (_ClaimTimerView) _ClaimTimerView->SetTimerID(VipManager::GetClaimTimerID(_VipType));
}

// The window.

void VipWindowController::PrepareToOpenWindow() {
    _vipManager = AGame::TryGetService<VipManager>();
}

void VipWindowController::OnShow() {
    WindowController::OnShow();
    if (!_vipManager) _vipManager = AGame::TryGetService<VipManager>();
    // UpdateState returns early without a service, so old rewards must be cleared here or they
    // would stay on show.
    for (const Weak<VipMembershipDisplay>& section : {_BasicVipSection, _PremiumVipSection}) {
        if (section) section->CleanRewardDisplays();
    }
    if (_vipManager) {
        VipManager& vip = *_vipManager;
        // The handler ignores the tier it is given, so a signal about one tier redraws both
        // sections.
        vip.VipPurchasedSignal.AddListener(this, &VipWindowController::OnVipSignal);
        vip.VipChangedSignal.AddListener(this, &VipWindowController::OnVipSignal);
        vip.VipExpiredSignal.AddListener(this, &VipWindowController::OnVipSignal);
        vip.ClaimAvailableSignal.AddListener(this, &VipWindowController::OnVipSignal);
        // Comes before Refresh, so that whatever it changes in the service is already part of what
        // gets drawn.
        vip.RegisterVipWindowOpened();
    }
    Refresh();
}

void VipWindowController::OnHide() {
    // Looks the service up anew instead of using the stored reference. Each listener added in
    // OnShow has its removal here, so a new signal needs a line in both.
    if (const Weak<VipManager> vip = AGame::TryGetService<VipManager>()) {
        vip->VipPurchasedSignal.RemoveListener(this, &VipWindowController::OnVipSignal);
        vip->VipChangedSignal.RemoveListener(this, &VipWindowController::OnVipSignal);
        vip->VipExpiredSignal.RemoveListener(this, &VipWindowController::OnVipSignal);
        vip->ClaimAvailableSignal.RemoveListener(this, &VipWindowController::OnVipSignal);
    }
    WindowController::OnHide();
}

void VipWindowController::Refresh() {
    for (const Weak<VipMembershipDisplay>& section : {_BasicVipSection, _PremiumVipSection}) {
        if (section) section->UpdateState();
    }
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    // Without an ads service the toggle keeps its state, as ownership is then unknown.
    if (_HasNoAdsPurchasedToggle && ads) _HasNoAdsPurchasedToggle->SetState(ads->HasRemoveAds());
}

}  // namespace Entities
