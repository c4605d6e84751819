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
    FIELD(_ButtonMultiState).Required().Alias("_ButtondMultiState");
    FIELD(_ClaimButton).Required();
    FIELD(_PaidClaimButton).Required();
}

namespace {

DailyRewardsManager& Pass() {
    return *AGame::Service<DailyRewardsManager>();
}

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
    throw std::out_of_range("State");
}

void DailyRewardItemDisplay::OnShow() {
    Pass().PremiumChanged.AddListener(this, &DailyRewardItemDisplay::UpdateVisuals);
    Pass().AvailableRewardsChanged.AddListener(this, &DailyRewardItemDisplay::UpdateVisuals);
    _ClaimButton->ClickedSignal.AddListener(this, &DailyRewardItemDisplay::ClaimRewards);
    _PaidClaimButton->SignalOnPurchaseSuccess.AddListener(this, &DailyRewardItemDisplay::PaidClaimRewards);
    UpdateVisuals();
}

// The buttons stay bound: a payment must never go unanswered.
void DailyRewardItemDisplay::OnHide() {
    const auto pass = AGame::Service<DailyRewardsManager>();
    if (!pass) return;
    pass->PremiumChanged.RemoveListener(this, &DailyRewardItemDisplay::UpdateVisuals);
    pass->AvailableRewardsChanged.RemoveListener(this, &DailyRewardItemDisplay::UpdateVisuals);
}

DailyRewardItemDisplay::State DailyRewardItemDisplay::Resolve(bool claimed) const {
    if (Pass().Today() < _Day) return State::Future;
    if (claimed) return State::Claimed;
    const bool isFree = Pass().HasPlayerLoggedIn(_Day) || Pass().IsBasicRewardClaimed(_Day);
    return isFree ? State::Claimable : State::ClaimableForHc;
}

DailyRewardItemDisplay::State DailyRewardItemDisplay::BasicState() const {
    return Resolve(Pass().IsBasicRewardClaimed(_Day));
}

DailyRewardItemDisplay::State DailyRewardItemDisplay::PremiumState() const {
    return Pass().PremiumUnlocked() ? Resolve(Pass().IsPremiumRewardClaimed(_Day)) : State::Future;
}

DailyRewardItemDisplay::State DailyRewardItemDisplay::ButtonState() const {
    return Resolve(!Pass().HasUnclaimedReward(_Day));
}

void DailyRewardItemDisplay::UpdateVisuals() {
    Show(_BasicRewardDisplay, Pass().GetBasicReward(_Day));
    Show(_PremiumRewardDisplay, Pass().GetPremiumReward(_Day));
    _DayDisplay->SetText(Format("{0}", _Day + 1));
    _BasicRewardMultiState->ApplyState(std::string(ResolveBasicRewardState()));
    if (_PremiumRewardMultiState) _PremiumRewardMultiState->ApplyState(std::string(ResolvePremiumRewardState()));
    _ButtonMultiState->ApplyState(std::string(ResolveButtonState()));
}

void DailyRewardItemDisplay::ClaimRewards() {
    if (ButtonState() == State::Claimable) Pass().TryClaimRewards(_Day);
    UpdateVisuals();
}

void DailyRewardItemDisplay::PaidClaimRewards() {
    const CurrencyAmount& price = _PaidClaimButton->PurchaseCost();
    if (ButtonState() == State::ClaimableForHc && Pass().TryClaimRewards(_Day, price)) return;
    AGame::Service<ICurrencyManager>()->AddCurrency(price);
    ClaimRewards();
}

}  // namespace Entities
