/*
 * Draws a spin, claims its prizes and then opens the wheel to present them. Both buttons lead to
 * TrySpin, whose result tells them whether the spin counts: the free one starts its wait only on
 * success, and the paid one returns the price on failure. FreeSpinWatch turns the state of its
 * timer into the ready toggle and the notification.
 */
#include "Entities/Rewards/LuckyWheel/LuckyWheelOfferController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Rewards/LuckyWheel/DropChanceWindowController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(FreeSpinWatch, Component) {
    FIELD(_Timer);
    FIELD(_ReadyToggle);
    FIELD(_Notification);
}

REFLECT_STRUCT(LuckyWheelCountWeight) {
    FIELD(Count);
    FIELD(Weight);
}

REFLECT(LuckyWheelOfferController, AWindowController) {
    FIELD(_Wheel).Required();
    FIELD(_Counts);
    FIELD(_FreeSpin).Required();
    FIELD(_FreeButton).Required();
    FIELD(_PaidButton).Required();
    FIELD(_Prizes);
}

namespace {

CurrencyAmount CoinsIn(const Ref<IRewardInstance>& reward) {
    using namespace CurrencyRewardsExtensionMethods;
    // The bundle of prizes is flattened before the soft currency is looked up in it. Without coins
    // the amount stays empty, and the wheel then spins without a count-up.
    const auto coins = ExtractCurrencyRewardInstance(FlattenAndSimplifyCurrencies(reward),
                                                     CurrencyGlobalData::Instance()->SoftCurrency);
    return coins ? coins->GetCurrencyAmount() : CurrencyAmount();
}

}  // namespace

void FreeSpinWatch::OnEnable() {
    _Timer->SignalOnTimerStateChange.AddListener(this, &FreeSpinWatch::Refresh);
    // Enabled after the listener is attached, so that a state change signalled from within this
    // call reaches Refresh too.
    _Timer->Enable();
}

void FreeSpinWatch::Use() {
    // Hour 24 is the coming midnight: a spin used at 21:00 leaves three hours to wait.
    _Timer->StartTimer(TimerUtils::GetExpirationDurationForHour(Clock::Now(), 24));
}

void FreeSpinWatch::Refresh(TimerState) {
    // IsReady is asked instead of the passed state, because a timer that is disabled doesn't run
    // either and must not count as ready.
    if (_ReadyToggle) _ReadyToggle->SetState(IsReady());
    if (_Notification) _Notification->SetOwnNotificationEnabled(IsReady());
}

void LuckyWheelOfferController::OnWake() {
    WindowController::OnWake();
    _FreeButton->ClickedSignal.AddListener(this, &LuckyWheelOfferController::OnFreeSpin);
    _PaidButton->SignalOnPurchaseSuccess.AddListener(this, &LuckyWheelOfferController::OnPaidSpin);
}

void LuckyWheelOfferController::PrepareToOpenWindow() {
    // Only the coins wheel has a roll table to show; for another kind the prizes are left as they
    // are.
    const auto* coins = Cast<LuckyWheelCoinsTypeDefinition>(_Wheel.Get());
    if (_Prizes && coins && coins->PossibleRewards()) _Prizes->SetDefinition(coins->PossibleRewards());
}

void LuckyWheelOfferController::OnFreeSpin() {
    // The wait starts after the draw has succeeded, so a failed one leaves the free spin
    // available.
    if (_FreeSpin->IsReady() && TrySpin()) _FreeSpin->Use();
}

void LuckyWheelOfferController::OnPaidSpin() {
    // The purchase has gone through by the time this is called, so a failed draw has to give the
    // cost back.
    if (!TrySpin()) AGame::Service<ICurrencyManager>()->AddCurrency(_PaidButton->PurchaseCost());
}

bool LuckyWheelOfferController::TrySpin() {
    // The chance is a weight's share of the sum: weights of 6, 3 and 1 give 60, 30 and 10 percent.
    const LuckyWheelCountType count = RandomHelper::RandomWeightedItem(_Counts, &LuckyWheelCountWeight::Weight).Count;
    LuckyWheelContext draw(_Wheel, count, _Wheel->GenerateRewards(count));
    if (draw.Rewards().empty()) return false;
    // One bundle makes one claim, with one context to show later, whether one, three or five
    // segments win.
    const auto won = New<MultiRewardInstance>(draw.WonRewards());
    draw.SetCurrencyReward(CoinsIn(won));
    const SilentClaim claim = AGame::Service<IGlobalRewardClaimer>()->TryClaimSilently(*won);
    if (!claim.Context) return false;
    // Paid for at once, so that nothing is lost if the game stops mid-spin; the wallet shows it as the spin ends.
    draw.Claim = claim.Context;
    draw.SpinAtOnce = true;
    CloseWindow();
    // The context is passed by value, so Claim and SpinAtOnce have to be set before this call.
    draw.Definition()->OpenWindow(draw);
    return true;
}

}  // namespace Entities
