#include "Entities/BattlePass/BattlePassViews.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(BattlePassRewardDisplay, Component) {
    FIELD(_Track).Required();
    FIELD(_ClaimButton);
    FIELD(_RewardState);
    FIELD(_RewardDisplay);
}

REFLECT(BattlePassTierDisplay, Component) {
    FIELD(_TierIndex).Min(0);
    FIELD(_TierText);
    FIELD(_SkipTierButton);
    FIELD(_SkipTierWindow);
    FIELD(_CurrentTierState);
    FIELD(_RewardDisplays);
}

REFLECT(BattlePassDisplay, Component) {
    FIELD(_BattlePassID);
    FIELD(_CurrentTierText);
    FIELD(_RewardProgressText);
    FIELD(_RewardProgressSlider);
    FIELD(_SeasonTimer);
    FIELD(_ProgressState);
    FIELD(_AvailableToggle);
    FIELD(_IgnoreClaimState);
}

REFLECT(BattlePassDisplayComponent, AUniqueSeasonModuleComponent<BattlePassSeasonModule>) {
    FIELD(_Display);
}

REFLECT(BattlePassPointsMultiplierComponent, AUniqueSeasonModuleComponent<BattlePassPointsMultiplierSeasonModule>) {
    FIELD(_MultiplierText);
    FIELD(_NumberFormatter);
}

REFLECT(BattlePassWindowController, AWindowController) {
    FIELD(_BattlePassID).Required();
    FIELD(_ClaimMode);
    FIELD(_Display);
    FIELD(_BankClaimButton);
    FIELD(_BankRewardDisplay);
    FIELD(_PremiumUnlockedToggle);
    FIELD(_PremiumTrack);
}

REFLECT(BattlePassWindowContext, Object) {}

REFLECT(BattlePassSkipTierWindow, AWindowController) {
    FIELD(_PurchaseButton).Required();
    FIELD(_TierRewards);
}

BattlePassSeasonModule* FindRunningBattlePass(const Ref<SeasonModuleID>& id) {
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    return seasons && id ? seasons->TryGetActiveUniqueModule<BattlePassSeasonModule>(*id) : nullptr;
}

namespace {

void Set(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

}  // namespace

// A reward cell.

void BattlePassRewardDisplay::OnEnable() {
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &BattlePassRewardDisplay::OnClaimClicked);
}

void BattlePassRewardDisplay::OnDisable() {
    if (_ClaimButton) _ClaimButton->ClickedSignal.RemoveListener(this, &BattlePassRewardDisplay::OnClaimClicked);
}

void BattlePassRewardDisplay::Show(BattlePassSeasonModule& pass, int tier) {
    if (!_Track) return;
    const BattlePassTierState state = pass.GetRewardState(tier, *_Track);
    if (_RewardState) _RewardState->ApplyState(state);
    if (_ClaimButton) _ClaimButton->SetInteractable(state == BattlePassTierState::Unclaimed);
    if (_RewardDisplay) {
        _RewardDisplay->CleanDisplay();
        if (const Ref<IRewardInstance> reward = pass.GetTierReward(tier, *_Track)) {
            _RewardDisplay->SetRewardInstance(CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(reward));
        }
    }
}

// A tier cell.

void BattlePassTierDisplay::OnEnable() {
    if (_SkipTierButton) _SkipTierButton->ClickedSignal.AddListener(this, &BattlePassTierDisplay::OnSkipClicked);
    for (const Weak<BattlePassRewardDisplay>& display : _RewardDisplays) {
        if (display) display->OnClaimButtonClickedSignal.AddListener(this, &BattlePassTierDisplay::OnClaimClicked);
    }
}

void BattlePassTierDisplay::OnDisable() {
    if (_SkipTierButton) _SkipTierButton->ClickedSignal.RemoveListener(this, &BattlePassTierDisplay::OnSkipClicked);
    for (const Weak<BattlePassRewardDisplay>& display : _RewardDisplays) {
        if (display) display->OnClaimButtonClickedSignal.RemoveListener(this, &BattlePassTierDisplay::OnClaimClicked);
    }
}

void BattlePassTierDisplay::SetData(BattlePassSeasonModule* pass, BattlePassClaimMode mode) {
    _module = pass;
    _claimMode = mode;
    UpdateDisplay();
}

void BattlePassTierDisplay::UpdateDisplay() {
    if (_TierText) _TierText->SetVariable("TIER", _TierIndex + 1);
    const bool beyond = !_module || _TierIndex >= _module->MaxTrackTier();
    Owner().SetActive(!beyond);
    if (beyond) return;
    BattlePassSeasonModule& pass = *_module;
    const int current = pass.CurrentTier();
    if (_CurrentTierState) {
        _CurrentTierState->ApplyState(_TierIndex == current       ? TierState::Current
                                      : _TierIndex == current + 1 ? TierState::Next
                                      : _TierIndex < current      ? TierState::Unlocked
                                                                  : TierState::Locked);
    }
    // The skip is offered only where it would raise the tier.
    if (_SkipTierButton) {
        _SkipTierButton->Owner().SetActive(pass.Template()->AreTiersSkippable() && _TierIndex == current + 1 &&
                                           pass.CanSkipTier());
    }
    for (const Weak<BattlePassRewardDisplay>& display : _RewardDisplays) {
        if (display && display->Track() && pass.TryGetTrackData(*display->Track())) display->Show(pass, _TierIndex);
    }
}

void BattlePassTierDisplay::OnClaimClicked(BattlePassRewardDisplay* display) {
    if (!_module || !display) return;
    std::optional<VisualSourcePosition> source;
    if (display->ClaimButton()) source = VisualSourcePosition(display->ClaimButton()->Owner());
    if (_module->TryClaimReward(_claimMode, _TierIndex, display->Track(), source)) UpdateDisplay();
}

void BattlePassTierDisplay::OnSkipClicked() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!_module || !_SkipTierWindow || !windows) return;
    windows->OpenWindowOnRoot(_SkipTierWindow, New<BattlePassWindowContext>(_module->ID()));
}

// The summary.

void BattlePassDisplay::OnEnable() {
    if (_BattlePassID) SetModule(FindRunningBattlePass(_BattlePassID));
    Follow(true);
    UpdateData();
}

void BattlePassDisplay::OnDisable() {
    Follow(false);
}

void BattlePassDisplay::Follow(bool follow) {
    if (!_module) return;
    if (follow) {
        _module->ProgressPointsChanged.AddListener(this, &BattlePassDisplay::OnPointsChanged);
        _module->TierLevelUp.AddListener(this, &BattlePassDisplay::OnPointsChanged);
    } else {
        _module->ProgressPointsChanged.RemoveListener(this, &BattlePassDisplay::OnPointsChanged);
        _module->TierLevelUp.RemoveListener(this, &BattlePassDisplay::OnPointsChanged);
    }
}

void BattlePassDisplay::SetModule(BattlePassSeasonModule* pass) {
    Follow(false);
    _module = pass;
    if (Owner().ActiveInHierarchy()) Follow(true);
    UpdateData();
}

BattlePassDisplay::State BattlePassDisplay::GetDisplayState() const {
    const BattlePassSeasonModule& pass = *_module;
    if (!pass.IsBattlePassUnlocked()) return State::Locked;
    if (!pass.HasSeen()) return State::NewSeason;
    if (!_IgnoreClaimState && (pass.HasUnclaimedRewards() || pass.IsBonusBankClaimable())) return State::ClaimReward;
    if (pass.CurrentTier() >= pass.TotalTiers() - 1) return State::Completed;
    if (pass.CurrentTier() < pass.MaxTrackTier() - 1) return State::InProgress;
    return State::InBonusBank;
}

void BattlePassDisplay::UpdateData() {
    Set(_AvailableToggle, static_cast<bool>(_module));
    if (!_module) return;
    const BattlePassSeasonModule& pass = *_module;
    const int required = pass.RequiredPoints();
    if (_CurrentTierText) _CurrentTierText->SetVariable("TIER", pass.CurrentTier() + 1);
    if (_RewardProgressText) {
        _RewardProgressText->SetVariable("POINTS", pass.ProgressPoints());
        _RewardProgressText->SetVariable("REQUIRED", required);
    }
    // At the top with no bank there is nothing left to fill.
    if (_RewardProgressSlider) {
        _RewardProgressSlider->SetValue(
            required <= 0 ? 1.0f : std::clamp(static_cast<float>(pass.ProgressPoints()) / required, 0.0f, 1.0f));
    }
    if (_SeasonTimer && pass.ParentSeason()) _SeasonTimer->SetTimerID(pass.ParentSeason()->TimerID());
    if (_ProgressState) _ProgressState->ApplyState(GetDisplayState());
}

void BattlePassDisplayComponent::Refresh() {
    if (_Display) _Display->SetModule(Module());
}

void BattlePassPointsMultiplierComponent::Refresh() {
    // The base keeps the toggle in step with the frame.
    AUniqueSeasonModuleComponent::Refresh();
    const BattlePassPointsMultiplierSeasonModule* module = Module();
    if (!module || !_MultiplierText) return;
    _MultiplierText->SetText(_NumberFormatter ? _NumberFormatter->FormatValue(module->PointsMultiplier())
                                              : std::to_string(module->PointsMultiplier()));
}

// The window.

void BattlePassWindowController::PrepareToOpenWindow() {
    _module = FindRunningBattlePass(_BattlePassID);
}

void BattlePassWindowController::OnShow() {
    WindowController::OnShow();
    if (!_module) _module = FindRunningBattlePass(_BattlePassID);
    if (_BankClaimButton) _BankClaimButton->ClickedSignal.AddListener(this, &BattlePassWindowController::OnBankClicked);
    if (_module) {
        _module->ProgressPointsChanged.AddListener(this, &BattlePassWindowController::OnPointsChanged);
        _module->TrackUnlocked.AddListener(this, &BattlePassWindowController::OnTrack);
        _module->TierRewardClaimed.AddListener(this, &BattlePassWindowController::OnClaimed);
        _module->MarkAsSeen();
    }
    Refresh();
}

void BattlePassWindowController::OnHide() {
    if (_BankClaimButton) {
        _BankClaimButton->ClickedSignal.RemoveListener(this, &BattlePassWindowController::OnBankClicked);
    }
    if (_module) {
        _module->ProgressPointsChanged.RemoveListener(this, &BattlePassWindowController::OnPointsChanged);
        _module->TrackUnlocked.RemoveListener(this, &BattlePassWindowController::OnTrack);
        _module->TierRewardClaimed.RemoveListener(this, &BattlePassWindowController::OnClaimed);
    }
    WindowController::OnHide();
}

void BattlePassWindowController::Refresh() {
    BattlePassSeasonModule* pass = _module.Get();
    if (_Display) _Display->SetModule(pass);
    for (BattlePassTierDisplay* tier : Owner().GetComponentsInChildren<BattlePassTierDisplay>(Inactive::Include)) {
        tier->SetData(pass, _ClaimMode);
    }
    if (!pass) return;
    if (_BankClaimButton) _BankClaimButton->SetInteractable(pass->IsBonusBankClaimable());
    if (_BankRewardDisplay) {
        _BankRewardDisplay->CleanDisplay();
        _BankRewardDisplay->SetRewardInstance(
            CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(pass->GetBonusBankReward()));
    }
    Set(_PremiumUnlockedToggle, _PremiumTrack && pass->IsTrackUnlocked(*_PremiumTrack));
}

void BattlePassWindowController::OnBankClicked() {
    if (_module && _module->TryClaimBonusBankReward(_module->Template()->ClaimMetaData())) Refresh();
}

// The skip window.

void BattlePassSkipTierWindow::PrepareToOpenWindow(BattlePassWindowContext& context) {
    _module = FindRunningBattlePass(context.BattlePassID());
    if (!_module) throw std::invalid_argument("Invalid BattlePassID.");
    _price = _module->GetCurrentTierSkipCost();
    _PurchaseButton->SetPurchaseCost(_price);
    if (_TierRewards) {
        _TierRewards->CleanDisplay();
        const auto rewards = New<MultiRewardInstance>();
        for (const BattlePassTrackRecord& record : _module->Tracks()) {
            if (!record.TrackDefinition || !_module->IsTrackUnlocked(*record.TrackDefinition)) continue;
            if (Ref<IRewardInstance> reward =
                    _module->GetTierReward(_module->CurrentTier() + 1, *record.TrackDefinition)) {
                rewards->AddReward(reward);
            }
        }
        _TierRewards->SetRewardInstance(CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(rewards));
    }
}

void BattlePassSkipTierWindow::OnShow() {
    WindowController::OnShow();
    _PurchaseButton->SignalOnPurchaseSuccess.AddListener(this, &BattlePassSkipTierWindow::OnPurchased);
    if (!_module || !_module->CanSkipTier()) {
        Log::Warning("[BattlePassSkipTierWindow] Battle Pass is already at max tier.");
        CloseWindow();
    }
}

void BattlePassSkipTierWindow::OnHide() {
    _PurchaseButton->SignalOnPurchaseSuccess.RemoveListener(this, &BattlePassSkipTierWindow::OnPurchased);
    WindowController::OnHide();
}

void BattlePassSkipTierWindow::OnPurchased() {
    // The button has taken the price already; a skip that is refused now must not keep it.
    if (!_module || !_module->TrySkipTier()) {
        if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>(); currencies && _price) {
            currencies->AddCurrency(_price);
        }
        Log::Warning("[BattlePassSkipTierWindow] The skip was refused; its price is given back");
    }
    CloseWindow();
}

}  // namespace Entities
