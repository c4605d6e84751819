/*
 * Runs the memberships from their saved dates: the stored end decides whether a tier is active,
 * and the active timers are made to follow it. A purchase pays what is owed, fixes the end, starts
 * the timer and makes one day claimable; a claim pays the owed days and moves the last claim to
 * now. Changes of a timer's state come back through listeners, which bring the energy maximum and
 * the badges up to date and send the signals. LoadRoutine must have made the timer handlers before
 * purchases, claims or these updates run.
 */
#include "Entities/Vip/VipManager.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Format/Culture.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/Vip/VipRewards.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT(VipManager, ALoadableServiceManager<>) {
    type.Check(&VipManager::CheckGlobalClaimer);
    FIELD(_VipConfig).Required();
    FIELD(_VipDailyRewardClaimNotification);
    FIELD(_VipReminderNotification);
    FIELD(_VipData).Required();
    FIELD(_GlobalRewardClaimer).Required();
    FIELD(_DailyRewardClaimMetaData);
}

namespace {

// `None` is left out because the date getters of VipSO throw for it, so loops over this list may
// call them freely.
constexpr VipType TIERS[] = {VipType::Basic, VipType::Premium};

bool IsTier(VipType type) {
    return type == VipType::Basic || type == VipType::Premium;
}

// The enum name is part of the id, so renaming a tier changes which timer its handlers are made
// for.
std::string TimerID(const char* base, VipType type) {
    return fmt::format("{0}_{1}", base, EnumName(type));
}

/// All of it or nothing; shown as a fly-in unless told otherwise.
bool ClaimWhole(IRewardInstance& reward, bool requireClaimAll, Ref<IClaimMetaData> shown = nullptr) {
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!shown) shown = New<FlyInClaimMetaData>();
    return claimer && claimer->TryClaim(reward, shown, requireClaimAll);
}

}  // namespace

std::string VipManager::GetActiveTimerID(VipType type) {
    return TimerID(ACTIVE_TIMER_BASE_ID, type);
}

std::string VipManager::GetClaimTimerID(VipType type) {
    return TimerID(CLAIM_TIMER_BASE_ID, type);
}

Task<> VipManager::LoadRoutine(ProgressCallback) {
    // Both active handlers must exist before a listener runs, as UpdateExpirationTimeData goes
    // over both tiers and does not test them for null. Nothing is awaited between the two, so no
    // frame comes in between.
    for (const VipType tier : TIERS) {
        Ref<TimerHandler>& handler = tier == VipType::Basic ? _basicActiveTimerHandler : _premiumActiveTimerHandler;
        handler = New<TimerHandler>(GetActiveTimerID(tier));
        handler->Enable();
        // The tier is captured by value, since the loop variable is gone when the listener runs.
        handler->SignalOnTimerStateChange.AddListener(
            this, [this, tier](TimerState state) { OnActiveTimerStateChanged(tier, state); });
    }
    for (const VipType tier : TIERS) {
        Ref<TimerHandler>& handler = tier == VipType::Basic ? _basicClaimTimerHandler : _premiumClaimTimerHandler;
        handler = New<TimerHandler>(GetClaimTimerID(tier));
        handler->Enable();
        handler->SignalOnTimerStateChange.AddListener(
            this, [this, tier](TimerState state) { OnClaimTimerStateChanged(tier, state); });
    }
    _reminderTimerHandler = New<TimerHandler>(REMINDER_TIMER_ID);
    _reminderTimerHandler->Enable();
    _reminderTimerHandler->SignalOnTimerStateChange.AddListener(this,
                                                                [this](TimerState) { UpdateReminderNotification(); });

    // This goes first because it can fill in a missing end from a running timer, and the updates
    // after it read that end through IsActive and GetDaysUnclaimed.
    UpdateExpirationTimeData();
    UpdateSpecificModifiers();
    UpdateClaimNotification();
    UpdateReminderNotification();
    co_return;
}

void VipManager::OnFrameUpdate() {
    // The clock may be set on or back while the game runs: the timers, which the views and signals follow, are brought
    // to what the purchases say as soon as they differ.
    const auto enabled = [](const Ref<TimerHandler>& timer) { return timer && timer->Enabled(); };
    // The handlers are null until LoadRoutine has made them, and TimerFollowsPurchase uses them
    // without a test.
    if (!enabled(_basicActiveTimerHandler) || !enabled(_premiumActiveTimerHandler)) return;
    if (!TimersFollowPurchases()) UpdateExpirationTimeData();
}

void VipManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // The global reward claimer is not added here; the methods that pay look it up at each use and
    // return null or false without it.
    dependencies.Add<IPurchasingManager, ITimerManager, ICurrencyManager>();
}

void VipManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    for (Ref<TimerHandler>* handler : {&_basicActiveTimerHandler, &_premiumActiveTimerHandler, &_basicClaimTimerHandler,
                                       &_premiumClaimTimerHandler, &_reminderTimerHandler}) {
        // A handler is still null when the manager is destroyed before it was loaded.
        if (*handler) (*handler)->Dispose();
    }
}

void VipManager::CheckGlobalClaimer(ContentCheck& check) const {
    // An unset reference is left to the Required() of the field, so it is not reported here as a
    // missing claimer as well.
    if (!_GlobalRewardClaimer) return;
    const auto& claimers = _GlobalRewardClaimer->Claimers();
    const auto paysMemberships = [](const Ref<IRewardClaimer>& claimer) {
        return Cast<VipRewardClaimer>(claimer.Get()) != nullptr;
    };
    if (std::ranges::none_of(claimers, paysMemberships))
        check.Report("The GlobalRewardClaimer must list a VipRewardClaimer, or no membership that is sold can be paid");
}

// Timers and state.

bool VipManager::IsActive(VipType type) const {
    // The tier is tested first because GetNextExpirationDate throws for `None`. The end itself no
    // longer counts as active.
    if (!IsTier(type)) return false;
    const DateTime end = Data().GetNextExpirationDate(type);
    return end != DateTime::MIN && TimerUtils::UtcNow() < end;
}

Ref<TimerHandler> VipManager::GetActiveTimerHandler(VipType type) const {
    if (type == VipType::Basic) return _basicActiveTimerHandler;
    if (type == VipType::Premium) return _premiumActiveTimerHandler;
    return nullptr;
}

Ref<TimerHandler> VipManager::GetClaimTimerHandler(VipType type) const {
    if (type == VipType::Basic) return _basicClaimTimerHandler;
    if (type == VipType::Premium) return _premiumClaimTimerHandler;
    return nullptr;
}

TimeSpan VipManager::RemainingTime(VipType type) const {
    return IsActive(type) ? Data().GetNextExpirationDate(type) - TimerUtils::UtcNow() : TimeSpan::ZERO;
}

DateTime VipManager::ExpirationTime(VipType type) const {
    // For a tier that does not run this is the present moment, as its remaining time is zero. The
    // stored end, which stays after it has passed, comes from Data().GetNextExpirationDate.
    return TimerUtils::UtcNow() + RemainingTime(type);
}

// Counts from the midnight that began the day of the last claim, so the hour of that claim does
// not matter. Last claimed on Monday at 15:00, with now Wednesday 09:00 and a later end: 2 days
// and 9 hours, so 2. Had the membership ended on Tuesday at 18:00, it would be 1 day and 18 hours,
// so 1. Throws for `None`, as the date getters do.
int VipManager::GetDaysUnclaimed(VipType type) const {
    const DateTime lastClaim = Data().GetLastClaimDate(type);
    const DateTime end = Data().GetNextExpirationDate(type);
    const DateTime now = TimerUtils::UtcNow();
    const DateTime last = lastClaim.Date();
    // The last test covers a clock set back to before the day of the last claim.
    if (lastClaim == DateTime::MIN || end == DateTime::MIN || last > now) return 0;
    // A claim made after the end leaves the last claim beyond it: nothing is owed then.
    return std::max(0, (std::min(end, now) - last).Days());
}

VipMembershipState VipManager::GetMembershipState(VipType type) const {
    // Owed days come before activity, so a tier that has ended still reports ClaimAvailable until
    // they are paid.
    if (ClaimAvailable(type)) return VipMembershipState::ClaimAvailable;
    return IsActive(type) ? VipMembershipState::Active : VipMembershipState::NotPurchased;
}

Ref<ARewardGenerator> VipManager::GetDailyRewardGenerator(VipType type) const {
    return _VipConfig->GetDailyRecurringReward(type);
}

Ref<ARewardGenerator> VipManager::GetPurchaseRewardGenerator(VipType type) const {
    return _VipConfig->GetPurchaseReward(type);
}

// Purchases and claims.

Ref<IRewardInstance> VipManager::TryMakePurchaseReward(VipType type) const {
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    const Ref<ARewardGenerator> generator = GetPurchaseRewardGenerator(type);
    // Null also stands for a tier without a purchase reward. Callers that must tell this from a
    // reward that cannot be paid ask for the generator first.
    if (!claimer || !generator) return nullptr;
    const Ref<IRewardInstance> reward = generator->TryGenerateReward(false, nullptr);
    return reward && claimer->CanBeFullyClaimed(*reward) ? reward : nullptr;
}

// Pays the reward alone and starts no membership; TryHandleVipPurchase pays its own and does not
// come through here.
bool VipManager::TryClaimPurchaseReward(VipType type) {
    const Ref<IRewardInstance> reward = TryMakePurchaseReward(type);
    return reward && ClaimWhole(*reward, false);
}

bool VipManager::CanHandleVipPurchase(VipType type) const {
    // The reward made for this test is dropped, so asking pays nothing.
    return IsTier(type) && (!GetPurchaseRewardGenerator(type) || TryMakePurchaseReward(type));
}

bool VipManager::TryHandleVipPurchase(VipType type) {
    if (!IsTier(type)) return false;
    // Checked before anything changes, so that a refused purchase stays with the store and is delivered again. A tier
    // without a purchase reward has nothing to pay at once.
    const bool paysOnPurchase = GetPurchaseRewardGenerator(type) != nullptr;
    // The instance that passes the check is kept and paid further down, so that what was checked
    // is what is given.
    const Ref<IRewardInstance> purchaseReward = paysOnPurchase ? TryMakePurchaseReward(type) : nullptr;
    if (paysOnPurchase && !purchaseReward) {
        Log::Error("[VipManager] The purchase reward of {} cannot be paid whole", EnumName(type));
        return false;
    }
    // Starting again would move the last claim to yesterday, so the days still owed up to the old end are paid first.
    if (ClaimAvailable(type) && !TryClaimDailyReward(type)) {
        Log::Error("[VipManager] The days owed of {} could not be paid before it starts again", EnumName(type));
        return false;
    }
    if (purchaseReward && !ClaimWhole(*purchaseReward, false)) {
        Log::Error("[VipManager] The purchase reward of {} was refused", EnumName(type));
        return false;
    }
    // The end is fixed now, with the length that was sold: a later configuration changes only later purchases.
    const TimeSpan duration = _VipConfig->VipDuration();
    // No later step refuses the purchase. The time counts from now and is not added to the old
    // end: with 10 days left, buying 30 gives 30. The end must be stored before the timer starts,
    // or the timer's listener could find a tier whose old end has passed and expire the new timer.
    Data().SetNextExpirationDate(type, TimerUtils::UtcNow() + duration);
    // Bought with this payment: a membership bought on another install meanwhile runs on from this one's end.
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>())
        currencies->RecordLedgerRise(fmt::format("{}:Next{}SubscriptionExpiration", _VipData->SaveID(), EnumName(type)),
                                     duration.TotalSeconds());
    GetActiveTimerHandler(type)->StartTimer(duration);
    // Yesterday's midnight makes one day claimable at once: bought on Tuesday at 14:00, the last
    // claim becomes Monday 00:00, and 1 day and 14 hours count as 1.
    Data().SetLastClaimDate(type, TimerUtils::UtcNow().Date().AddDays(-1));
    VipPurchasedSignal.Dispatch(type);
    // The timer's listener may have set the badge while the old last claim still stood, so it is
    // set again now that the date has moved.
    UpdateClaimNotification();
    return true;
}

bool VipManager::TryClaimDailyReward(VipType type) {
    const int days = GetDaysUnclaimed(type);
    const Ref<ARewardGenerator> generator = GetDailyRewardGenerator(type);
    if (days <= 0 || !generator || !AGame::IsServiceRegistered<IGlobalRewardClaimer>()) return false;
    const Ref<MultiRewardInstance> rewards = New<MultiRewardInstance>();
    // One reward is generated for each owed day and kept apart, because the ledger below files
    // them by day.
    for (int day = 0; day < days; ++day) {
        if (const Ref<IRewardInstance> reward = generator->TryGenerateReward(false, nullptr))
            rewards->AddReward(reward);
    }
    // The merged reward is what gets paid and shown; the single days stay in `rewards`.
    const Ref<IRewardInstance> merged = CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(rewards);
    if (!merged || !ClaimWhole(*merged, true, _DailyRewardClaimMetaData)) return false;
    // Each day's pay is that day's: a day claimed on two installs is paid once when their copies meet.
    const DateTime first = Data().GetLastClaimDate(type).Date();
    for (int day = 0; day < std::ssize(rewards->Rewards()); ++day) {
        CurrencyRewardsExtensionMethods::FileInLedger(
            fmt::format("vip:{}/{}", EnumName(type),
                        first.AddDays(day + 1).ToString("yyyy-MM-dd", Culture::Invariant())),
            rewards->Rewards()[day]);
    }

    const DateTime now = TimerUtils::UtcNow();
    // Runs until the next UTC midnight, when another day can fall due: a claim at 15:30 sets 8 and
    // a half hours. The same `now` goes into the saved date, so both belong to one day.
    GetClaimTimerHandler(type)->StartTimer(TimeSpan::FromDays(1) - now.TimeOfDay());
    // From here on a second claim on the same day counts 0 days and is refused.
    Data().SetLastClaimDate(type, now);
    UpdateClaimNotification();
    return true;
}

void VipManager::RegisterVipWindowOpened() {
    if (IsAnyActive()) return;
    // The badge stays off while this timer runs. When its state changes, the listener from
    // LoadRoutine works the badge out again.
    _reminderTimerHandler->StartTimer(_VipConfig->ReminderInterval());
    UpdateReminderNotification();
}

// Reactions.

void VipManager::OnActiveTimerStateChanged(VipType type, TimerState state) {
    // The data comes first and the signal last, so that listeners find the new state. This call
    // may change a timer itself and so run this method again inside, in which case the inner
    // signal goes out before the outer one.
    UpdateExpirationTimeData();
    UpdateSpecificModifiers();
    UpdateClaimNotification();
    UpdateReminderNotification();
    (state == TimerState::Expired ? VipExpiredSignal : VipChangedSignal).Dispatch(type);
}

void VipManager::OnClaimTimerStateChanged(VipType type, TimerState state) {
    if (state != TimerState::Expired) return;
    // Tells only that the claim timer ran out. Whether a day is owed, which it may not be once the
    // membership has ended, is answered by ClaimAvailable.
    ClaimAvailableSignal.Dispatch(type);
    UpdateClaimNotification();
}

// A tier that is not active allows no tolerance: its timer must stand still. For an active one the
// difference counts in both directions: with 100 seconds left, a timer at 104 is left alone and
// one at 106 is set again. Both handlers must exist.
bool VipManager::TimerFollowsPurchase(VipType type) const {
    const Ref<TimerHandler>& timer = GetActiveTimerHandler(type);
    if (!IsActive(type)) return !timer->IsRunning();
    const TimeSpan drift = timer->GetRemainingTimeSpan() - RemainingTime(type);
    return timer->IsRunning() && drift.Abs() <= TIMER_TOLERANCE;
}

bool VipManager::TimersFollowPurchases() const {
    return std::ranges::all_of(TIERS, [this](VipType tier) { return TimerFollowsPurchase(tier); });
}

void VipManager::UpdateExpirationTimeData() {
    for (const VipType tier : TIERS) {
        const Ref<TimerHandler> timer = GetActiveTimerHandler(tier);
        // A save from before the end was fixed at purchase may hold a running timer and no end.
        if (Data().GetNextExpirationDate(tier) == DateTime::MIN && timer->IsRunning())
            Data().SetNextExpirationDate(tier, TimerUtils::UtcNow() + timer->GetRemainingTimeSpan());
        // A tier whose end was just filled in from its timer is active and in step, so it is
        // passed over here.
        if (TimerFollowsPurchase(tier)) continue;
        // Each of these changes the timer's state, and so comes back here through its handler, which then finds it
        // in step.
        if (IsActive(tier)) {
            // As when the clock was set back, or the saves came from another device's copy, which saw the purchase.
            Log::Info("[VipManager] {} runs until its purchased end, which this device's timer did not follow",
                      EnumName(tier));
            timer->StartTimer(RemainingTime(tier));
        } else {
            // The timer still runs though the end has passed, as when the clock was set on.
            // Expiring it lets its listener send VipExpiredSignal.
            timer->ExpireTimer();
        }
    }
}

void VipManager::UpdateSpecificModifiers() {
    const Ref<CurrencyDefinitionRegenInt>& energy = _VipConfig->EnergyCurrency();
    if (!energy) return;
    // Worked out from the base each time and not from the current maximum, so repeated calls do
    // not add up: a base of 100 with a bonus of 20 gives 120 while premium runs and 100 again
    // afterwards.
    const int max = energy->BaseRegenMax() + (IsPremiumActive() ? _VipConfig->AdditionalMaxEnergy() : 0);
    if (energy->RegenMax() != max) energy->SetRegenMax(max);
}

void VipManager::UpdateClaimNotification() {
    // One badge serves both tiers, and it stays on after a membership has ended for as long as
    // days are owed.
    if (_VipDailyRewardClaimNotification)
        _VipDailyRewardClaimNotification->SetOwnNotificationEnabled(ClaimAvailable(VipType::Basic) ||
                                                                    ClaimAvailable(VipType::Premium));
}

void VipManager::UpdateReminderNotification() {
    // Shown only when no tier is active and the quiet time begun by RegisterVipWindowOpened is
    // over.
    if (_VipReminderNotification)
        _VipReminderNotification->SetOwnNotificationEnabled(!IsAnyActive() && !_reminderTimerHandler->IsRunning());
}

}  // namespace Entities
