/*
 * Runs a seven-day reward pass on the local clock. Once the pass is unlocked, Initialize calls
 * SetupNewDay, which runs again at local midnight: it picks the saved week that fits the clock,
 * starts the countdown, records today's login and signals the change. Claims go through
 * TryClaimTrack, which pays a generated reward silently; its callers then file that reward in the
 * ledger and set the claimed flag. The requirement, the condition and the analytics module at the
 * end read the manager's state or its claim event.
 */
#include "Entities/Rewards/Daily/DailyRewardsManager.h"

#include "Engine/Math/Guid.h"
#include "Entities/Rewards/Claiming/ClaimWindowContext.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/RewardsAnalytics.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT(DailyRewardsManager, ALoadableServiceManager<>) {
    FIELD(_SaveData).Required();
    FIELD(_RewardTrack).Required();
    FIELD(_UnlockRequirement);
    FIELD(_AnyDailyRewardClaimableNotification).Required();
    FIELD(_ClaimSound);
    FIELD(_PremiumMadeGoodWith);
}

REFLECT(PremiumDailyRewardsPurchasedRequirement, ABoolRequirement) {}
REFLECT(DailyRewardClaimableCondition, Object) {}
REFLECT(DailyPassAnalyticsModule, AAnalyticsModule) {}

// Gives 0 to 6. With day 1 and first 4 it is (1 - 4 + 7) % 7 = 4. The remainder of `first` is
// taken before the subtraction and keeps its sign, so 11 and -3 also give 4; adding seven keeps
// the left side positive.
int DailyRewardsManager::NthDayInWeek(DayOfWeek day, DayOfWeek first) {
    // `first` comes from the save, and may be any number.
    return (static_cast<int>(day) - static_cast<int>(first) % DAYS_IN_PASS + DAYS_IN_PASS) % DAYS_IN_PASS;
}

DateTime DailyRewardsManager::GetStartOfWeek(DateTime time, DayOfWeek first) {
    // Date() drops the time of day, so the result is a midnight: a time on day 4 of the week goes
    // back four days.
    return time.Date().AddDays(-NthDayInWeek(time.GetDayOfWeek(), first));
}

Task<> DailyRewardsManager::LoadRoutine(ProgressCallback) {
    _rewardClaimer = AGame::TryGetService<GlobalRewardClaimer>();
    // A pass unlocked once skips the requirement, so it keeps running even if the requirement is
    // no longer met.
    if (Save().Unlocked() || !_UnlockRequirement || _UnlockRequirement->Evaluate()) {
        Initialize();
    } else {
        _waitingForUnlock = true;
        _UnlockRequirement->StartListening({this, &DailyRewardsManager::OnUnlockRequirementChanged});
    }
    return {};
}

void DailyRewardsManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<ITimerManager, GlobalRewardClaimer>();
}

void DailyRewardsManager::OnDestroy() {
    _midnight->Stop();
    _weekTimer->Dispose();
    StopWaitingForUnlock();
    ALoadableServiceManager::OnDestroy();
}

DailyRewardsSO& DailyRewardsManager::Change() {
    // The mark may come before the caller's changes because the write waits for the end of the
    // frame. Changes made later than that frame need a mark of their own.
    Save().ClearCurrentData();
    return Save();
}

void DailyRewardsManager::OnUnlockRequirementChanged() {
    if (!_UnlockRequirement->Evaluate()) return;
    // Listening ends first, so that a further change of the requirement cannot run Initialize
    // again and add its listeners twice.
    StopWaitingForUnlock();
    Initialize();
}

void DailyRewardsManager::StopWaitingForUnlock() {
    // The flag is set only where listening began, so this does nothing on a second call or when
    // there is no requirement.
    if (std::exchange(_waitingForUnlock, false))
        _UnlockRequirement->StopListening({this, &DailyRewardsManager::OnUnlockRequirementChanged});
}

void DailyRewardsManager::Initialize() {
    if (DailyRewardsSO& save = Change(); !save.Unlocked()) {
        save.SetUnlocked(true);
        // Today becomes day 0 of the player's week. It must be stored before SetupNewDay, which
        // works out the start of the week from it; later starts keep the stored weekday.
        save.SetFirstDayOfWeek(GetCurrentDateTime().GetDayOfWeek());
    }
    _midnight->Start(DateTimeKind::Local, {this, &DailyRewardsManager::SetupNewDay});
    InitializeTimerHandler();
    _weekTimer->SignalOnTimerStateChange.AddListener(this, [this](TimerState state) {
        if (state == TimerState::Expired) KeepWeekTimerRunning();
    });
    // The day's set-up records today's login once its week is known: recorded before, a login would go to the week
    // that the set-up may leave, which the save keeps for the other phone.
    SetupNewDay();
    AvailableRewardsChanged.AddListener(this, &DailyRewardsManager::UpdateNotification);
    // SetupNewDay dispatched its signal before the listener above was added, so the first update
    // is made by hand.
    UpdateNotification();
}

void DailyRewardsManager::SetupNewDay() {
    const DateTime week = GetStartOfWeek(GetCurrentDateTime(), FirstDayOfWeek());
    // On the very first run the saved week is the earliest date, which differs from this one and
    // so leads to the first reset.
    if (week.ToUnixSeconds() != Save().SavedWeek().ToUnixSeconds()) MoveToWeek(week);
    StartWeekTimer();
    SaveLoggedInToday();
    AvailableRewardsChanged.Dispatch();
}

// Each phone keeps to the week of its own clock, and the save holds the week left beside the current one. So a phone
// whose clock is ahead moves the save on to its next week, and the player's other phone, whose clock stands in the
// week before, finds that week again as it was, paid and claimed, and keeps to it until its own clock moves on.
void DailyRewardsManager::MoveToWeek(DateTime week) {
    // Say the save holds the week of the 8th, with that of the 1st beside it. A clock in the week
    // of the 1st swaps them here; one in an earlier week changes nothing; one in the week of the
    // 15th puts the 8th aside and starts afresh over the 1st.
    if (Save().OtherWeek().SavedWeek.ToUnixSeconds() == week.ToUnixSeconds()) {
        Change().SwapWeeks();
        // The week swapped in may differ in whether its premium track is unlocked.
        PremiumChanged.Dispatch();
        return;
    }
    // A week ahead of this clock with nothing of this one's beside it: what is claimed there stays claimed.
    if (week.ToUnixSeconds() < Save().SavedWeek().ToUnixSeconds()) return;
    // The swap must come before the reset, which clears only the current fields: the week just
    // left is then kept, and the older one is overwritten.
    Change().SwapWeeks();
    ResetWeek();
}

void DailyRewardsManager::SaveLoggedInToday() {
    Save().SetDayPlayerLoggedIn(Today(), true);
}

DateTime DailyRewardsManager::GetCurrentDateTime() {
    return TimerUtils::GetCurrentDateTime(DateTimeKind::Local);
}

std::string DailyRewardsManager::GetMidnightTimerID() {
    return TimerUtils::GetMidnightTimerID(DateTimeKind::Local);
}

void DailyRewardsManager::ResetWeek() {
    // The resets below do not mark the save for writing; Change() does it for them.
    DailyRewardsSO& save = Change();
    save.ResetBasicRewards();
    save.ResetPremiumRewards();
    // The uid is part of the ledger keys, so day 2 of this week does not share a key with day 2 of
    // the last.
    save.SetPassUid(Guid::New().ToString());
    save.ResetDaysPlayerLoggedIn();
    save.SetSavedWeek(GetStartOfWeek(GetCurrentDateTime(), FirstDayOfWeek()));
    save.SetPremiumRewardsUnlocked(false);
    PremiumChanged.Dispatch();
}

void DailyRewardsManager::InitializeTimerHandler() {
    _weekTimer->Enable(WEEK_RESET_TIMER_ID);
}

void DailyRewardsManager::StartWeekTimer() {
    const DateTime now = GetCurrentDateTime();
    // Seven days on is the same weekday of the next week, whose start is the end of this one. On
    // day 4 at 18:00 that leaves three days less 18 hours, or 54 hours.
    _weekTimer->KeepEndingIn(GetStartOfWeek(now.AddDays(DAYS_IN_PASS), FirstDayOfWeek()) - now);
}

Task<> DailyRewardsManager::KeepWeekTimerRunning() {
    // By the time the wait is over, SetupNewDay may have started the next countdown, hence the
    // check below.
    co_await AfterUpdate(DestroyToken());
    if (!_weekTimer->IsRunning()) StartWeekTimer();
}

void DailyRewardsManager::RestartWeekResetTimer() {
    _weekTimer->ExpireTimer(true, false);
    StartWeekTimer();
}

int DailyRewardsManager::Today() const {
    return NthDayInWeek(GetCurrentDateTime().GetDayOfWeek(), FirstDayOfWeek());
}

bool DailyRewardsManager::HasUnclaimedReward(int day) const {
    // Unlocking premium makes a day whose basic reward is already claimed count as unclaimed
    // again.
    return !IsBasicRewardClaimed(day) || (PremiumUnlocked() && !IsPremiumRewardClaimed(day));
}

bool DailyRewardsManager::IsAnyRewardClaimable() const {
    // Days without a login are left out, since those have a price.
    return std::ranges::any_of(std::views::iota(0, DAYS_IN_PASS),
                               [this](int day) { return HasPlayerLoggedIn(day) && HasUnclaimedReward(day); });
}

void DailyRewardsManager::UpdateNotification() {
    _AnyDailyRewardClaimableNotification->SetOwnNotificationEnabled(IsAnyRewardClaimable());
}

bool DailyRewardsManager::TryClaimRewards(int day, const CurrencyAmount& purchaseCost) {
    const auto rewards = New<MultiRewardInstance>();
    const auto result = New<ClaimResultContext>();
    bool any = false;
    // The reward and context are taken by reference, so in the premium call below they are read
    // after the claim has filled them, whatever the order in which the arguments are evaluated.
    const auto add = [&](bool claimed, const Ref<IRewardInstance>& reward, const Ref<ClaimResultContext>& context) {
        if (!claimed) return;
        any = true;
        rewards->AddReward(reward);
        result->Merge(*context);
    };
    Ref<IRewardInstance> reward;
    Ref<ClaimResultContext> context;
    const bool basic = TryClaimBasicReward(day, reward, context);
    // Must come before the premium claim, which clears and reuses the same two variables.
    add(basic, reward, context);
    if (PremiumUnlocked()) add(TryClaimPremiumReward(day, reward, context), reward, context);
    if (!any) return false;
    // A missed day's price belongs to the day's claim: a day paid for on two installs meanwhile is paid for once.
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    if (const auto& currency = purchaseCost.CurrencyDefinition(); currencies && currency && purchaseCost.Value() > 0) {
        // A price of 50 is passed as -50, under a key that this call has just filed a reward
        // under: the premium one if basic was claimed earlier or failed.
        currencies->MoveToLedgerKey(ClaimLedgerKey(day, basic ? "basic" : "premium"),
                                    {{currency->SaveID(), -purchaseCost.GetValue<double>()}});
    }

    // The window alone plays the result, as it closes.
    New<DelayedWindowClaimResultContextPart>(New<ClaimWindowContext>(rewards, result))->PerformVisualClaim(Vector3());
    Sounds::Play(_ClaimSound);
    AvailableRewardsChanged.Dispatch();
    AGame::GlobalEventAggregator().Trigger(
        DailyPassClaimEvent{Save().PassUid(), PremiumUnlocked(), rewards, day + 1, purchaseCost});
    return true;
}

bool DailyRewardsManager::TryClaimBasicReward(int day, Ref<IRewardInstance>& reward, Ref<ClaimResultContext>& context) {
    // The flag is set only after a successful claim, so a failed one can be tried again. No signal
    // is sent from here; TryClaimRewards sends it once for both tracks.
    if (!TryClaimTrack(GetBasicReward(day), IsBasicRewardClaimed(day), reward, context)) return false;
    CurrencyRewardsExtensionMethods::FileInLedger(ClaimLedgerKey(day, "basic"), reward);
    Save().SetBasicRewardClaimed(day, true);
    return true;
}

bool DailyRewardsManager::TryClaimPremiumReward(int day, Ref<IRewardInstance>& reward,
                                                Ref<ClaimResultContext>& context) {
    // Only the claimed flag is checked here; TryClaimRewards asks PremiumUnlocked() before it
    // calls.
    if (!TryClaimTrack(GetPremiumReward(day), IsPremiumRewardClaimed(day), reward, context)) return false;
    CurrencyRewardsExtensionMethods::FileInLedger(ClaimLedgerKey(day, "premium"), reward);
    Save().SetPremiumRewardClaimed(day, true);
    return true;
}

bool DailyRewardsManager::TryClaimTrack(ARewardGenerator& generator, bool claimed, Ref<IRewardInstance>& reward,
                                        Ref<ClaimResultContext>& context) {
    // Clears what an earlier track left behind. If the claim then fails, the reward stays set and
    // the context stays null.
    reward = nullptr;
    context = nullptr;
    if (claimed) return false;
    reward = generator.GenerateReward();
    const SilentClaim claim = _rewardClaimer->TryClaimSilently(*reward, true);
    if (!claim) return false;
    context = claim.Context;
    return true;
}

std::string DailyRewardsManager::ClaimLedgerKey(int day, std::string_view track) const {
    // Day 2 of a pass with uid abc gives daily:abc/2/basic. The day counts from 0 here, but from 1
    // in the claim event.
    return fmt::format("daily:{}/{}/{}", Save().PassUid(), day, track);
}

void DailyRewardsManager::UnlockPremiumRewards() {
    // Read before the flag is set: a second call in the same week finds it true, skips the ledger
    // and only signals again.
    const bool bought = !PremiumUnlocked();
    Change().SetPremiumRewardsUnlocked(true);
    // This week's, bought once: a week bought on the other install meanwhile is made good. The purchase's grant and
    // its listener both unlock it, and only the first buys it.
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>(); currencies && bought)
        currencies->RecordLedgerOnce(
            fmt::format("{}:[passUid={}]/premiumUnlocked", _SaveData->SaveID(), Save().PassUid()),
            _PremiumMadeGoodWith);
    // Days already played may now have a premium reward to claim, so the notification must be
    // worked out anew.
    AvailableRewardsChanged.Dispatch();
    PremiumChanged.Dispatch();
}

bool PremiumDailyRewardsPurchasedRequirement::GetValue() const {
    const auto daily = AGame::Service<DailyRewardsManager>();
    return daily && daily->PremiumUnlocked();
}

void PremiumDailyRewardsPurchasedRequirement::RegisterListeners() {
    AGame::Service<DailyRewardsManager>()->PremiumChanged.AddListener(this, &ARequirement::DispatchStateChanged);
}

void PremiumDailyRewardsPurchasedRequirement::UnregisterListeners() {
    // Without a manager there is no signal left to leave.
    if (const auto daily = AGame::Service<DailyRewardsManager>())
        daily->PremiumChanged.RemoveListener(this, &ARequirement::DispatchStateChanged);
}

bool DailyRewardClaimableCondition::Evaluate() const {
    return AGame::Service<DailyRewardsManager>()->IsAnyRewardClaimable();
}

void DailyPassAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    RegisterEventHandler(&DailyPassAnalyticsModule::OnClaimed);
}

void DailyPassAnalyticsModule::OnClaimed(const DailyPassClaimEvent& claim) {
    AnalyticsEvent& event = LogEvent(EVENT_FIRST_OFFER_CLAIM)
                                .Param(PARAM_PASS_UID, claim.PassUID)
                                .Param(PARAM_IS_PREMIUM, claim.IsPremium)
                                .Param(PARAM_DAY_NUMBER, claim.DayNumber);
    // ParamRewards adds the rewards first, and the cost is then added to what it returns.
    CurrencyAnalytics::ParamCurrencySpent(RewardsAnalytics::ParamRewards(event, claim.Rewards), claim.CurrencySpent);
}

}  // namespace Entities
