/*
 * Decides whether an ad may be shown and keeps a saved record of how each placement was used.
 * Config assets supply conditions, limits and cooldowns, MonetizationSO holds the records, and
 * MonetizationManager combines them with timers and the IAds service. An interstitial request
 * passes the general test, then its placement's test, and only then goes to IAds. Signals from
 * IAds come back to start the timers and to run the caller's callback. LoadRoutine makes these
 * subscriptions and OnDestroy has to undo the same set.
 */
#include "Entities/Monetization/MonetizationManager.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Entities/Adverts/AdsManager.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Analytics/EngagementTime.h"
#include "Korrin/Analytics/SessionsCounterHandler.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Timer/TimerControllers.h"
#include "Korrin/Utils/Helpers/DateTimeHelper.h"

namespace Entities {

namespace {
// What the live document may set: a cooldown past a year, or a count of games past a million, is a slip of its author
// that would overflow the timers and counts that take it.
constexpr double LONGEST_COOLDOWN_SECONDS = 366 * 24 * 60 * 60;
// StartCooldown adds a cooldown in games to the games already played, so the cap keeps that int
// sum small: after 500 games the largest end is 1,000,500.
constexpr double MOST_GAMES = 1'000'000;
}  // namespace

// Settings for the three ad types. The manager copes with the whole asset being absent, and each
// of its tests has its own answer for that case.
REFLECT(MonetizationConfigData, EnhancedDataAsset) {
    type.JsonName("monetizationConfigData");
    FIELD(_CooldownBetweenInterstitials).Json("cooldown_between_interstitials").Min(0).Max(LONGEST_COOLDOWN_SECONDS);
    FIELD(_InterstitialsCooldownAfterRewardedAd)
        .Json("interstitials_cooldown_after_rewarded_ad")
        .Min(0)
        .Max(LONGEST_COOLDOWN_SECONDS);
    FIELD(_CanShowBanner).Json("can_show_banner");
    FIELD(_CanShowInterstitial).Json("can_show_interstitial");
    FIELD(_CanShowRewardedAd).Json("can_show_rewarded");
    // Remote data alone sets it: content has no such field.
    type.Property("free_skipits_at_game", &MonetizationConfigData::SkipItFreePackageAfterGames,
                  &MonetizationConfigData::SetSkipItFreePackageAfterGames);
}

REFLECT(AdPlacementsConfigDataEntry, Object) {
    type.JsonName("adPlacementsConfigDataEntry");
    FIELD(_PlacementID).Json("placement_id");
    FIELD(_UnlockRequirement).Json("unlock_condition");
    FIELD(_ShowRequirement).Json("show_condition");
    // Any negative chance means always, and a streak or cooldown of 0 or less means none: only the tops are held.
    FIELD(_ChanceToShow).Json("chance_to_show").Max(1);
    FIELD(_MaxUseStreak).Json("max_use_streak").Max(MOST_GAMES);
    FIELD(_UsageCooldownInSeconds).Json("usage_cooldown_in_seconds").Max(LONGEST_COOLDOWN_SECONDS);
    FIELD(_UsageCooldownInMatches).Json("usage_cooldown_in_matches").Max(MOST_GAMES);
}

REFLECT(AdPlacementsConfigData, EnhancedDataAsset) {
    type.JsonName("adPlacementsConfigData");
    FIELD(_Entries).Json("entries").Replace();
}

// These keys are the save format, odd spelling included. Correcting one would leave the values
// already saved under the old key unread.
REFLECT(AdPlacementsUseData, Object) {
    FIELD(_cooldownStartEpoch).Json("cooldownStartEpoch");
    FIELD(_currentCooldownLenght).Json("currentCooldownLenght");
    FIELD(_cooldownStartRunCount).Json("cooldownStartRunCount");
    // Holds the run count at which the cooldown ends, not a length as the key suggests: a cooldown
    // of 3 begun at run 12 is stored as 15.
    FIELD(_currentRunCooldownEndRunCount).Json("currentRunCooldownLenght");
    FIELD(_currentUseStreak).Json("currentUseStreak");
    FIELD(_currentMaxUseStreak).Json("currentMaxUseStreak");
}

REFLECT(MonetizationSO, APersistentVariableSaveObjectDirty) {
    FIELD(_adPlacementsData).Json("adPlacementsData");
    FIELD(_lastRemoveAdsOfferedRunCount).Json("lastRemoveAdsOfferedRunCount");
}

REFLECT(MonetizationDataVariable, APersistentVariableDirty) {}

REFLECT(MonetizationManager, ALoadableServiceManager<>) {
    FIELD(_MonetizationRemoteConfigData);
    FIELD(_GamesPlayedVariable).Required();
    FIELD(_BannerPlacementID);
    FIELD(_AdPlacementsRemoteConfig);
    FIELD(_RemoveAdsPopupCooldownTimer);
    FIELD(_InterstitialsCooldownTimer);
    FIELD(_InterstitialsCooldownAfterRewardedAdTimer);
    // Data() dereferences this without a check, so each query or update of the use records depends
    // on its being set.
    FIELD(_Data).Required();
}

REFLECT(NumberOfSessionsCondition, ALongCondition) {}
REFLECT(SecondsFromMatchStartCondition, ALongCondition) {}
REFLECT(SecondsFromSessionStartCondition, ALongCondition) {}
REFLECT(TotalPlaytimeStartCondition, ALongCondition) {}

// Configuration.

AdPlacementsConfigDataEntry* AdPlacementsConfigData::Find(const std::string& placementID) const {
    // A linear search in list order: empty entries are skipped, and of two entries with the same
    // id the first wins.
    const auto entry =
        std::ranges::find_if(_Entries, [&](const auto& each) { return each && each->PlacementID() == placementID; });
    return entry == _Entries.end() ? nullptr : entry->Get();
}

// The base class starts first and ends last in PlayModeEnded, so the listeners live entirely
// within its play mode. Both requirements of an entry are optional.
void AdPlacementsConfigData::PlayModeStarted() {
    EnhancedDataAsset::PlayModeStarted();
    for (const Ref<AdPlacementsConfigDataEntry>& entry : _Entries) {
        if (!entry) continue;
        if (entry->ShowRequirement()) entry->ShowRequirement()->RegisterListeners();
        if (entry->UnlockRequirement()) entry->UnlockRequirement()->RegisterListeners();
    }
}

// Has to mirror PlayModeStarted over the same entries, or a requirement would go on listening
// after play mode.
void AdPlacementsConfigData::PlayModeEnded() {
    for (const Ref<AdPlacementsConfigDataEntry>& entry : _Entries) {
        if (!entry) continue;
        if (entry->ShowRequirement()) entry->ShowRequirement()->UnregisterListeners();
        if (entry->UnlockRequirement()) entry->UnlockRequirement()->UnregisterListeners();
    }
    EnhancedDataAsset::PlayModeEnded();
}

// What the placements used.

bool MonetizationSO::TryGetAdPlacementData(const std::string& placementID, AdPlacementsUseData*& useData) {
    // Indexing creates an empty slot for an unknown id, and data refers to that slot, so the
    // record made below lands in the map itself.
    Ref<AdPlacementsUseData>& data = _adPlacementsData[placementID];
    if (!data) {
        data = New<AdPlacementsUseData>();
        SetDirty(DirtyFlag::OnEndOfFrame);
    }
    // The map keeps ownership; the caller gets a plain pointer to use at once and not to store.
    useData = data.Get();
    return true;
}

namespace {
// Needs no null check, since TryGetAdPlacementData creates a missing record and always succeeds.
// Even a mere query through here can thus add a record and mark the save dirty.
AdPlacementsUseData& UseDataOf(MonetizationSO& save, const std::string& placementID) {
    AdPlacementsUseData* data = nullptr;
    save.TryGetAdPlacementData(placementID, data);
    return *data;
}
}  // namespace

bool MonetizationSO::IsCooldownActive(const std::string& placementID, int64_t now) {
    const AdPlacementsUseData& data = UseDataOf(*this, placementID);
    // The last second still counts as active: a cooldown of 30 started at 1000 holds through 1030
    // and is over at 1031.
    return now - data._cooldownStartEpoch <= data._currentCooldownLenght;
}

bool MonetizationSO::IsMaxStreakPlacementUseReached(const std::string& placementID) {
    const AdPlacementsUseData& data = UseDataOf(*this, placementID);
    // A limit below 1 means no limit. The comparison uses the limit stored at the last use or
    // reset, not the current config; with a limit of 3, the third use reaches it.
    return data._currentMaxUseStreak >= 1 && data._currentUseStreak >= data._currentMaxUseStreak;
}

void MonetizationSO::IncrementPlacementUse(const std::string& placementID, int maxUseStreak, int cooldownInSeconds,
                                           int cooldownStartRuns, int cooldownRuns, int64_t now) {
    AdPlacementsUseData& data = UseDataOf(*this, placementID);
    ++data._currentUseStreak;
    data._currentMaxUseStreak = maxUseStreak;
    // Also marks the save dirty, whether or not a cooldown begins, which is why the streak change
    // above does not do so itself.
    StartCooldown(placementID, cooldownInSeconds, cooldownStartRuns, cooldownRuns, now);
}

void MonetizationSO::StartCooldown(const std::string& placementID, int cooldownInSeconds, int cooldownStartRuns,
                                   int cooldownRuns, int64_t now) {
    AdPlacementsUseData& data = UseDataOf(*this, placementID);
    // A length of 0 or less starts nothing and leaves an earlier cooldown as it was; it does not
    // clear it. Seconds and runs are handled independently.
    if (cooldownInSeconds > 0) {
        data._currentCooldownLenght = cooldownInSeconds;
        data._cooldownStartEpoch = now;
    }
    if (cooldownRuns > 0) {
        data._cooldownStartRunCount = cooldownStartRuns;
        data._currentRunCooldownEndRunCount = cooldownStartRuns + cooldownRuns;
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// Ends the streak only; a cooldown in progress goes on.
void MonetizationSO::ResetUseStreak(const std::string& placementID, int maxUseStreak) {
    AdPlacementsUseData& data = UseDataOf(*this, placementID);
    data._currentUseStreak = 0;
    data._currentMaxUseStreak = maxUseStreak;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void MonetizationSO::ResetAllUseStreak() {
    for (auto& [id, data] : _adPlacementsData) {
        if (!data) continue;
        data->_currentUseStreak = 0;
        // -1 switches the streak limit off until the next use or single reset stores a real one.
        data->_currentMaxUseStreak = -1;
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void MonetizationSO::SetLastRemoveAdsOfferedRunCount(int count) {
    _lastRemoveAdsOfferedRunCount = count;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// The policy.

int64_t MonetizationManager::NowEpoch() {
    // Session start, cooldown starts and cooldown checks all take their time from here, so they
    // can be subtracted from each other in seconds.
    return DateTimeHelper::ToEpochTimeInSeconds(Clock::Now());
}

MonetizationSO& MonetizationManager::Data() const {
    return _Data->Data();
}

int MonetizationManager::GamesPlayed() const {
    return _GamesPlayedVariable ? _GamesPlayedVariable->Value() : 0;
}

// Null means either no config or no entry for this id. Callers treat that as a placement without
// restrictions of its own.
AdPlacementsConfigDataEntry* MonetizationManager::TryGetConfigEntryForAdPlacement(
    const std::string& placementID) const {
    return _AdPlacementsRemoteConfig ? _AdPlacementsRemoteConfig->Find(placementID) : nullptr;
}

bool MonetizationManager::IsAdPlacementUnderCooldown(const std::string& placementID) {
    return Data().IsCooldownActive(placementID, NowEpoch());
}

bool MonetizationManager::MaxUseStreakForAdPlacementReached(const std::string& placementID) {
    return Data().IsMaxStreakPlacementUseReached(placementID);
}

bool MonetizationManager::CheckRandomShowChance(const std::string& placementID) const {
    const AdPlacementsConfigDataEntry* entry = TryGetConfigEntryForAdPlacement(placementID);
    // No entry or a negative chance means always show, and no random number is drawn.
    if (!entry || entry->ChanceToShow() < 0) return true;
    // With a chance of 0.25, draws up to 0.25 pass. Each call draws again, so two calls for the
    // same placement can give different answers.
    return Engine::Random::Value() <= entry->ChanceToShow();
}

bool MonetizationManager::CanShowAdPlacement(const std::string& placementID) {
    const AdPlacementsConfigDataEntry* entry = TryGetConfigEntryForAdPlacement(placementID);
    if (!entry) return true;
    // The requirements are optional, and a missing one does not block. Unlocking, showing,
    // cooldown and streak come first so that the random draw is made only for a placement that is
    // otherwise allowed.
    if (entry->UnlockRequirement() && !entry->UnlockRequirement()->Evaluate()) return false;
    if (entry->ShowRequirement() && !entry->ShowRequirement()->Evaluate()) return false;
    if (IsAdPlacementUnderCooldown(placementID)) return false;
    if (MaxUseStreakForAdPlacementReached(placementID)) return false;
    return CheckRandomShowChance(placementID);
}

// Counts a use and starts the cooldowns from the entry's present settings.
// ShowInterstitialIfPossible does not call this itself. A placement without an entry leaves no
// record.
void MonetizationManager::RecordAdPlacementUse(const std::string& placementID) {
    const AdPlacementsConfigDataEntry* entry = TryGetConfigEntryForAdPlacement(placementID);
    if (!entry) return;
    Data().IncrementPlacementUse(placementID, entry->MaxUseStreak(), entry->UsageCooldownInSeconds(), GamesPlayed(),
                                 entry->UsageCooldownInMatches(), NowEpoch());
}

bool MonetizationManager::IsRunning(const Ref<BaseTimerController>& timer) {
    // A timer that is not set counts as not running, so it never holds an ad back.
    return timer && timer->State() == TimerState::Running;
}

bool MonetizationManager::CanShowAds() const {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    // Without an ads service the answer is yes, so callers that go on to show something must check
    // for the service themselves.
    return !ads || !ads->HasRemoveAds();
}

bool MonetizationManager::CanShowInterstitial(bool ignoreCooldowns) const {
    if (!CanShowAds()) return false;
    // Without config the rule is a fixed number of games: 2 played is too few, 3 is enough. The
    // cooldown timers are not consulted on this path.
    if (!_MonetizationRemoteConfigData) return GamesPlayed() > 2;
    const Ref<ICondition>& condition = _MonetizationRemoteConfigData->CanShowInterstitial();
    if (condition && !condition->Evaluate()) return false;
    // Two separate pauses apply, one after an interstitial and one after a rewarded ad; either one
    // running is enough to refuse.
    return ignoreCooldowns || (!IsRunning(_InterstitialsCooldownTimer.Get()) &&
                               !IsRunning(_InterstitialsCooldownAfterRewardedAdTimer.Get()));
}

bool MonetizationManager::ShowInterstitialIfPossible(const std::string& placementID,
                                                     const Action<>& onInterstitialClosedOrFailed) {
    // A callback of an earlier request that never ended is dropped.
    _onInterstitialClosedOrFailed.RemoveAllListeners();
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    // The placement's test stands last because it may draw a random number, which is pointless
    // when the general test already refuses.
    if (!ads || !CanShowInterstitial(false) || !CanShowAdPlacement(placementID)) return false;
    if (!ads->ShowInterstitialIfReady(placementID, false)) return false;
    // Stored only once IAds has accepted the request. When this method returns false the new
    // callback is not kept, so the caller has to carry on by itself.
    if (onInterstitialClosedOrFailed) _onInterstitialClosedOrFailed.AddOnce(onInterstitialClosedOrFailed);
    return true;
}

bool MonetizationManager::CanShowBanner() const {
    // Banners need a config, whereas interstitials and rewarded ads have a fallback without one.
    if (!CanShowAds() || !_MonetizationRemoteConfigData) return false;
    const Ref<ICondition>& condition = _MonetizationRemoteConfigData->CanShowBanner();
    return !condition || condition->Evaluate();
}

bool MonetizationManager::PassesBannerTest() {
    // With no banner placement configured, the general test alone decides.
    return CanShowBanner() && (_BannerPlacementID.empty() || CanShowAdPlacement(_BannerPlacementID));
}

bool MonetizationManager::ShowBannerIfPossible(BannerPosition position) {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    return ads && PassesBannerTest() && ads->ShowBannerIfReady(position, BannerSize::Normal);
}

void MonetizationManager::UpdateBannerVisibility() {
    if (PassesBannerTest()) {
        ShowBannerIfPossible(BannerPosition::Bottom);
    } else if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        // Hides banners at all positions, not just the bottom one used above, so one shown
        // elsewhere through ShowBannerIfPossible goes too.
        ads->HideBanner(BannerPosition::All);
    }
}

bool MonetizationManager::CanShowRewardedAd() const {
    // Does not ask CanShowAds, so having ads removed does not take rewarded ads away. Without
    // config they are allowed.
    if (!_MonetizationRemoteConfigData) return true;
    const Ref<ICondition>& condition = _MonetizationRemoteConfigData->CanShowRewardedAd();
    return !condition || condition->Evaluate();
}

int MonetizationManager::SkipItFreePackageAtGames() const {
    // Falls back to 6 games when no config is set.
    return _MonetizationRemoteConfigData ? _MonetizationRemoteConfigData->SkipItFreePackageAfterGames() : 6;
}

bool MonetizationManager::IsAnyAdVisiblyOpen() const {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    // Covers the ad types that IAds reports as visible here; a banner does not count as an open
    // ad.
    return ads && (ads->IsInterstitialVisible() || ads->IsRewardedVideoVisible() || ads->IsOfferWallVisible() ||
                   ads->IsAppOpenVisible());
}

// The callback is added to both requirements, so a change of either one runs it. For a placement
// without an entry nothing is registered.
void MonetizationManager::RegisterAdPlacementRequirementsListener(const std::string& placementID,
                                                                  const Action<>& callback) {
    const AdPlacementsConfigDataEntry* entry = TryGetConfigEntryForAdPlacement(placementID);
    if (!entry) return;
    if (entry->ShowRequirement()) entry->ShowRequirement()->StateChangedSignal().AddListener(callback);
    if (entry->UnlockRequirement()) entry->UnlockRequirement()->StateChangedSignal().AddListener(callback);
}

// Looks the entry up afresh, so it must be given the same id and an equal callback, while the
// config still holds the same requirements.
void MonetizationManager::UnregisterAdPlacementRequirementsListener(const std::string& placementID,
                                                                    const Action<>& callback) {
    const AdPlacementsConfigDataEntry* entry = TryGetConfigEntryForAdPlacement(placementID);
    if (!entry) return;
    if (entry->ShowRequirement()) entry->ShowRequirement()->StateChangedSignal().RemoveListener(callback);
    if (entry->UnlockRequirement()) entry->UnlockRequirement()->StateChangedSignal().RemoveListener(callback);
}

// Starts the pause with the caller's length in place of the configured one. The timer is optional
// here as elsewhere in this class.
void MonetizationManager::ForceStartInterestCooldown(float seconds) {
    if (_InterstitialsCooldownTimer) _InterstitialsCooldownTimer->StartTimer(seconds);
}

void MonetizationManager::CancelInterestCooldown() {
    if (_InterstitialsCooldownTimer) _InterstitialsCooldownTimer->ExpireTimer(true, false);
}

void MonetizationManager::CancelRemoveAdsPopupCooldown() {
    if (_RemoveAdsPopupCooldownTimer) _RemoveAdsPopupCooldownTimer->ExpireTimer(true, false);
}

void MonetizationManager::OnInterstitialVisibleChange(bool visible, const Ref<IAdInfo>&) {
    // Closing the ad runs the waiting callback. The cooldown below starts when the ad opens, so
    // the time spent watching already counts towards it.
    if (!visible) return _onInterstitialClosedOrFailed.Dispatch();
    if (_MonetizationRemoteConfigData && _InterstitialsCooldownTimer)
        _InterstitialsCooldownTimer->StartTimer(_MonetizationRemoteConfigData->CooldownBetweenInterstitials());
}

void MonetizationManager::OnRewardedVideoCompleted(const std::string&, const Ref<IAdInfo>&) {
    const Ref<BaseTimerController> pause = _InterstitialsCooldownAfterRewardedAdTimer.Get();
    // A pause already running is left alone, so rewarded ads in a row do not lengthen it: with 60
    // seconds set, a second video at second 40 still leaves 20.
    if (!_MonetizationRemoteConfigData || !pause || IsRunning(pause)) return;
    pause->StartTimer(_MonetizationRemoteConfigData->InterstitialsCooldownAfterRewardedAd());
}

Task<> MonetizationManager::LoadRoutine(ProgressCallback) {
    // Taken at load, this is the moment from which the length of the session is counted.
    _epochSessionStart = NowEpoch();
    // The service is looked up once. If it is absent at this point, none of the three signals is
    // ever connected, hence the dependency declared in PopulateDependencies.
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnInterstitialVisibleChangeSignal.AddListener(this, &MonetizationManager::OnInterstitialVisibleChange);
        ads->OnInterstitialFailedToDisplaySignal.AddListener(this, &MonetizationManager::OnInterstitialFailedToDisplay);
        ads->OnRewardedVideoCompletedSignal.AddListener(this, &MonetizationManager::OnRewardedVideoCompleted);
    }
    if (_GamesPlayedVariable)
        _GamesPlayedVariable->OnChangedEvent.Add({this, &MonetizationManager::OnGamesPlayedChanged});
    AGame::GlobalEventAggregator().Register(this, &MonetizationManager::OnAdsRemoved);
    // Rechecks the banner whenever a requirement of its placement changes, so it can appear or
    // vanish without being asked for.
    RegisterAdPlacementRequirementsListener(_BannerPlacementID, {this, &MonetizationManager::UpdateBannerVisibility});
    co_return;
}

// Keeps the base class's dependencies and adds the ads service, which LoadRoutine needs in order
// to subscribe.
void MonetizationManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<IAds>();
}

// Undoes LoadRoutine's subscriptions with the same object and method pairs; one added there must
// be removed here. The checks are repeated because the game or the ads service may already be gone
// by now.
void MonetizationManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    if (_GamesPlayedVariable)
        _GamesPlayedVariable->OnChangedEvent.Remove({this, &MonetizationManager::OnGamesPlayedChanged});
    if (AGame::HasInstance()) AGame::GlobalEventAggregator().Unregister(this, &MonetizationManager::OnAdsRemoved);
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnInterstitialVisibleChangeSignal.RemoveListener(this, &MonetizationManager::OnInterstitialVisibleChange);
        ads->OnInterstitialFailedToDisplaySignal.RemoveListener(this,
                                                                &MonetizationManager::OnInterstitialFailedToDisplay);
        ads->OnRewardedVideoCompletedSignal.RemoveListener(this, &MonetizationManager::OnRewardedVideoCompleted);
    }
    UnregisterAdPlacementRequirementsListener(_BannerPlacementID, {this, &MonetizationManager::UpdateBannerVisibility});
}

// Conditions over the session.

std::optional<int64_t> NumberOfSessionsCondition::TryGetValue() const {
    return SessionsCounterHandler::SessionsCounter();
}

// Without the manager there is no value at all, rather than 0, which would read as a match that
// has just begun.
std::optional<int64_t> SecondsFromMatchStartCondition::TryGetValue() const {
    const Weak<MonetizationManager> policy = AGame::TryGetService<MonetizationManager>();
    return policy ? std::optional(policy->GetSecondsFromStartOfCurrentMatch()) : std::nullopt;
}

// Measured by the manager, so it too has no value while that service is absent.
std::optional<int64_t> SecondsFromSessionStartCondition::TryGetValue() const {
    const Weak<MonetizationManager> policy = AGame::TryGetService<MonetizationManager>();
    return policy ? std::optional(policy->GetSecondsFromSessionStart()) : std::nullopt;
}

std::optional<int64_t> TotalPlaytimeStartCondition::TryGetValue() const {
    const Weak<IEngagementTimeTracker> tracker = AGame::TryGetService<IEngagementTimeTracker>();
    const std::optional<int64_t> engaged = tracker ? tracker->TotalUserEngagement() : std::nullopt;
    return engaged ? std::optional(MonetizationManager::NowEpoch() - *engaged) : std::nullopt;
}

}  // namespace Entities
