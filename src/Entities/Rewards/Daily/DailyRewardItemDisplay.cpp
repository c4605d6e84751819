/*
 * Shows one day of the daily rewards and claims it, free or paid. The day's flags are copied from
 * the manager into fields, and the states of the basic reward, the premium reward and the button
 * are all derived from those copies. ReadDay must therefore run before a state is asked for, as
 * redrawing and both claim handlers do. While the view is shown, the manager's signals trigger a
 * redraw.
 */
#include "Entities/Rewards/Daily/DailyRewardItemDisplay.h"

#include "Engine/Format/Format.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Rewards/Daily/DailyRewardsManager.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Entities {

REFLECT(DailyRewardItemDisplay, AViewBehaviour) {
    FIELD(_Day);
    FIELD(_DayDisplay).Required();
    FIELD(_BasicRewardDisplay).Required();
    FIELD(_PremiumRewardDisplay);
    FIELD(_BasicRewardMultiState).Required();
    FIELD(_PremiumRewardMultiState);
    // The alias lets data that uses the second spelling fill the same field.
    FIELD(_ButtonMultiState).Required().Alias("_ButtondMultiState");
    FIELD(_ClaimButton).Required();
    FIELD(_PaidClaimButton).Required();
}

namespace {

// The premium display is optional, hence the test. The display is cleaned first because each
// redraw fills the same one again.
void Show(const Weak<RewardGeneratorDisplayController>& display, ARewardGenerator& generator) {
    if (!display) return;
    display->CleanDisplay();
    display->DisplayRewardGenerator(generator);
}

}  // namespace

const char* DailyRewardItemDisplay::StateName(State state) {
    switch (state) {
        case State::Claimed: return STATE_CLAIMED;
        case State::Claimable: return STATE_CLAIMABLE;
        case State::ClaimableForHc: return STATE_CLAIMABLE_FOR_HC;
        case State::Future: return STATE_UNAVAILABLE;
    }
    // Reached only by a value outside the enum.
    throw std::out_of_range("State");
}

// The reference is dereferenced unchecked, so the manager must be registered by the time the view
// is shown.
DailyRewardsManager& DailyRewardItemDisplay::Pass() {
    // A view linked before the pass registered takes it here.
    if (!_manager) _manager = AGame::TryGetService<DailyRewardsManager>();
    return *_manager;
}

void DailyRewardItemDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _manager = AGame::TryGetService<DailyRewardsManager>();
}

void DailyRewardItemDisplay::OnShow() {
    AViewBehaviour::OnShow();
    Pass().PremiumChanged.AddListener(this, &DailyRewardItemDisplay::UpdateVisuals);
    Pass().AvailableRewardsChanged.AddListener(this, &DailyRewardItemDisplay::UpdateVisuals);
    _ClaimButton->ClickedSignal.AddListener(this, &DailyRewardItemDisplay::ClaimRewards);
    _PaidClaimButton->SignalOnPurchaseSuccess.AddListener(this, &DailyRewardItemDisplay::PaidClaimRewards);
    UpdateVisuals();
}

// The buttons stay bound: a payment must never go unanswered.
void DailyRewardItemDisplay::OnHide() {
    AViewBehaviour::OnHide();
    // Tests the field instead of calling Pass(), which would look the manager up again and
    // dereference it even if it is gone.
    if (!_manager) return;
    _manager->PremiumChanged.RemoveListener(this, &DailyRewardItemDisplay::UpdateVisuals);
    _manager->AvailableRewardsChanged.RemoveListener(this, &DailyRewardItemDisplay::UpdateVisuals);
}

void DailyRewardItemDisplay::ReadDay() {
    DailyRewardsManager& pass = Pass();
    _basicRewardClaimed = pass.IsBasicRewardClaimed(_Day);
    _premiumRewardClaimed = pass.IsPremiumRewardClaimed(_Day);
    _hasLoggedInThisDay = pass.HasPlayerLoggedIn(_Day);
    _isDayInFuture = pass.Today() < _Day;
    _premiumUnlocked = pass.PremiumUnlocked();
}

// The order matters: a future day stays Future whatever was claimed. A day whose basic reward is
// already claimed counts as Claimable even without a login, so a premium reward unlocked later
// costs no second payment.
DailyRewardItemDisplay::State DailyRewardItemDisplay::Resolve(bool claimed) const {
    if (_isDayInFuture) return State::Future;
    if (claimed) return State::Claimed;
    return _hasLoggedInThisDay || _basicRewardClaimed ? State::Claimable : State::ClaimableForHc;
}

DailyRewardItemDisplay::State DailyRewardItemDisplay::BasicState() const {
    return Resolve(_basicRewardClaimed);
}

// While premium is locked, its reward reads as Future even on a past day.
DailyRewardItemDisplay::State DailyRewardItemDisplay::PremiumState() const {
    return _premiumUnlocked ? Resolve(_premiumRewardClaimed) : State::Future;
}

// Claimed means that nothing is left to take. With the basic reward claimed, the button reads
// Claimed while premium is locked, but Claimable once it is unlocked and its reward is still open.
DailyRewardItemDisplay::State DailyRewardItemDisplay::ButtonState() const {
    return Resolve(_basicRewardClaimed && (!_premiumUnlocked || _premiumRewardClaimed));
}

void DailyRewardItemDisplay::UpdateVisuals() {
    ReadDay();
    Show(_BasicRewardDisplay, Pass().GetBasicReward(_Day));
    Show(_PremiumRewardDisplay, Pass().GetPremiumReward(_Day));
    // Days count from zero, so day 0 is shown as 1.
    _DayDisplay->SetText(Format("{0}", _Day + 1));
    _BasicRewardMultiState->ApplyState(std::string(ResolveBasicRewardState()));
    if (_PremiumRewardMultiState) _PremiumRewardMultiState->ApplyState(std::string(ResolvePremiumRewardState()));
    _ButtonMultiState->ApplyState(std::string(ResolveButtonState()));
}

// The manager does not ask whether the day has come, nor whether it was played: the button that the day offers does.
void DailyRewardItemDisplay::ClaimRewards() {
    // Read afresh, since the day may have changed since the last redraw.
    ReadDay();
    if (ButtonState() == State::Claimable) Pass().TryClaimRewards(_Day);
    UpdateVisuals();
}

// A price taken for a day that could not be claimed so, or whose claim failed, is given back.
void DailyRewardItemDisplay::PaidClaimRewards() {
    const CurrencyAmount& price = _PaidClaimButton->PurchaseCost();
    ReadDay();
    // The paid claim is attempted only for a missed day; success returns before the refund below.
    if (ButtonState() == State::ClaimableForHc && Pass().TryClaimRewards(_Day, price)) return UpdateVisuals();
    AGame::Service<ICurrencyManager>()->AddCurrency(price);
    // After the refund the day may turn out to be free to claim, so that is tried; this call also
    // redraws the view.
    ClaimRewards();
}

}  // namespace Entities
