/*
 * Draws rewards from a weighted roll table, counts lucky points towards a guaranteed jackpot and
 * keeps each paid or free draw's reward until it is handed over. DrawSingle and DrawMultiple check
 * CanDraw, settle the price and go through ClaimRewardsSilently, which rolls, raises the spin
 * event and stores the reward as pending. OnVisualClaim hands it over once the caller's promise is
 * fulfilled; ClaimPendingRewardsSilently does so on pause, at the season's end, on termination and
 * at the next start. Both go by the saved pending list, so a reward no longer on it is not paid
 * again.
 */
#include "Entities/Seasonality/LuckyDraw/LuckyDrawModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(LuckyDrawData, ASeasonModuleSaveData) {
    type.JsonName("LuckyDrawData");
    FIELD(_drawCount).Json("drawCount");
}

REFLECT(LuckyDrawPersistentData, APersistentVariableSaveObjectDirty) {
    FIELD(_drawCount).Json("drawCount");
    FIELD(_luckyPoints).Json("luckyPoints");
    // Saved with the counters, so a reward drawn but not yet handed over outlives the run that
    // drew it.
    FIELD(_pendingRewards).Json("pending");
}

REFLECT(LuckyDrawPersistentDataVariable, APersistentVariableDirty) {}

REFLECT_STRUCT(SwitchableWindowDefinition) {
    FIELD(Enabled);
    FIELD(Window);
}

REFLECT(LuckyDrawModule, UniqueSeasonModule) {
    type.JsonName("LuckyDrawModule");
    FIELD(_LuckyDrawWindow);
    FIELD(_RewardsDefinition).Required();
    FIELD(_PersistentSaveDataVariable).Required();
    FIELD(_LuckyPointsPerDraw).Min(0);
    FIELD(_LuckyPointsForGuaranteedReward).Min(0);
    FIELD(_GuaranteedRewardIndex).Min(0);
    FIELD(_SingleDrawCost);
    FIELD(_OpenHardCurrencyShopIfNotEnoughSingle);
    FIELD(_OpenWindowIfNotEnoughSingle);
    FIELD(_MultiDrawAmount).Min(1);
    FIELD(_MultiDrawCost);
    FIELD(_OpenHardCurrencyShopIfNotEnoughMulti);
    FIELD(_OpenWindowIfNotEnoughMulti);
    FIELD(_FreeDrawCooldown);
    FIELD(_NotificationHolder);
}

// Save data.

void LuckyDrawData::SetDrawCount(int count) {
    // The exchange stores the new count and returns the old one, so setting the same value again
    // marks nothing for saving.
    if (std::exchange(_drawCount, count) != count) SetDirty(DirtyFlag::OnEndOfFrame);
}

void LuckyDrawPersistentData::SetTotalDrawCount(int count) {
    if (std::exchange(_drawCount, count) != count) SetDirty(DirtyFlag::OnEndOfFrame);
}

void LuckyDrawPersistentData::SetLuckyPoints(int points) {
    if (std::exchange(_luckyPoints, points) != points) SetDirty(DirtyFlag::OnEndOfFrame);
}

void LuckyDrawPersistentData::AddPendingReward(Ref<IRewardInstance> reward) {
    _pendingRewards.push_back(std::move(reward));
    SetDirty(DirtyFlag::OnEndOfFrame);
}

bool LuckyDrawPersistentData::RemovePendingReward(const IRewardInstance& reward) {
    // Matches by address, so two draws with equal contents stay two rewards. The caller needs a
    // reference of its own, as the erase may drop the last one held here.
    if (std::erase_if(_pendingRewards, [&](const Ref<IRewardInstance>& each) { return each.Get() == &reward; }) == 0)
        return false;
    SetDirty(DirtyFlag::OnEndOfFrame);
    return true;
}

// The module's life.

void LuckyDrawModule::Initialize() {
    UniqueSeasonModule::Initialize();
    _cooldownTimer = New<TimerHandler>(FREE_DRAW_TIMER_ID);
    _cooldownTimer->Enable();
    _cooldownTimer->SignalOnTimerStateChange.AddListener(this, &LuckyDrawModule::OnTimerStateChange);
    // The listener hears later changes; the state at the start is applied by hand.
    NotificationUpdate(_cooldownTimer->State());
    AGame::AddApplicationPauseHandler(this);
    _initialized = true;
    ClaimLeftoversRoutine(_leftovers.Restart());
}

void LuckyDrawModule::Terminate() {
    UniqueSeasonModule::Terminate();
    // The base is terminated on each call, but the teardown below runs once for each Initialize.
    if (!_initialized) return;
    _initialized = false;
    _leftovers.Cancel();
    AGame::RemoveApplicationPauseHandler(this);
    // A last try while the module still works; what is refused stays in the saved list for
    // ClaimLeftoversRoutine of a later start.
    ClaimPendingRewardsSilently();
    if (_cooldownTimer) {
        _cooldownTimer->Dispose();
        // From here on IsFreeDrawAvailable answers false and TimeUntilFreeDraw gives zero.
        _cooldownTimer = nullptr;
    }
    if (_NotificationHolder) _NotificationHolder->SetOwnNotificationsCount(0);
}

void LuckyDrawModule::PopulateDependencies(TypeSet& dependencies) const {
    UniqueSeasonModule::PopulateDependencies(dependencies);
    dependencies.Add<ITimerManager>();
    dependencies.Add<ICurrencyManager>();
    dependencies.Add<IGlobalRewardClaimer>();
}

void LuckyDrawModule::OnAppPause(bool paused) {
    if (paused) ClaimPendingRewardsSilently();
}

void LuckyDrawModule::OnSeasonStateChanged(SeasonState newState) {
    UniqueSeasonModule::OnSeasonStateChanged(newState);
    if (_initialized && newState == SeasonState::Ended) ClaimPendingRewardsSilently();
}

// What an earlier run drew and could not hand over, once the claimer is there.
Task<> LuckyDrawModule::ClaimLeftoversRoutine(CancellationToken token) {
    const LuckyDrawPersistentData* data = PersistentSaveData();
    // With nothing pending there is no reason to wait for the claimer. After the wait,
    // ClaimPendingRewardsSilently reads the list afresh, as it may have changed meanwhile.
    if (!data || data->PendingRewards().empty()) co_return;
    co_await AGame::WaitForService<IGlobalRewardClaimer>(token);
    ClaimPendingRewardsSilently();
}

void LuckyDrawModule::OnTimerStateChange(TimerState state) {
    NotificationUpdate(state);
    DispatchStateChanged();
}

void LuckyDrawModule::NotificationUpdate(TimerState state) const {
    // The same test as in IsFreeDrawAvailable, so the notification shows while a free draw is
    // ready; the two have to change together.
    if (_NotificationHolder) _NotificationHolder->SetOwnNotificationEnabled(state != TimerState::Running);
}

// Queries.

bool LuckyDrawModule::IsFreeDrawAvailable() const {
    // Any state but Running counts as available, including that of a timer not started yet.
    return _cooldownTimer && _cooldownTimer->State() != TimerState::Running;
}

TimeSpan LuckyDrawModule::TimeUntilFreeDraw() const {
    if (!_cooldownTimer || !_cooldownTimer->IsRunning()) return TimeSpan();
    // A remaining time below zero is raised to zero, so NextFreeDrawTime does not lie in the past.
    return std::max(_cooldownTimer->GetRemainingTimeSpan(), TimeSpan());
}

DateTime LuckyDrawModule::NextFreeDrawTime() const {
    return TimerUtils::UtcNow() + TimeUntilFreeDraw();
}

LuckyDrawPersistentData* LuckyDrawModule::PersistentSaveData() const {
    return _PersistentSaveDataVariable ? &_PersistentSaveDataVariable->Data() : nullptr;
}

int LuckyDrawModule::TotalDrawCount() const {
    const LuckyDrawPersistentData* data = PersistentSaveData();
    return data ? data->TotalDrawCount() : 0;
}

int LuckyDrawModule::DrawCount() const {
    const auto* data = TryGetSaveData<LuckyDrawData>();
    return data ? data->DrawCount() : 0;
}

int LuckyDrawModule::CurrentLuckyPoints() const {
    const LuckyDrawPersistentData* data = PersistentSaveData();
    return data ? data->LuckyPoints() : 0;
}

std::vector<LuckyDrawEntry> LuckyDrawModule::GetAllRewardsDefinitions() const {
    std::vector<LuckyDrawEntry> entries;
    if (!_RewardsDefinition) return entries;
    const std::vector<RollTableRecord>& records = _RewardsDefinition->Records();
    for (int i = 0; i < std::ssize(records); ++i) {
        // The entry points into the definition's own records, so it is good for as long as they
        // are. Its position is the index that the jackpot setting and the wheel's wedges use.
        entries.push_back({&records[i], records[i].Frequency(), i == _GuaranteedRewardIndex});
    }
    return entries;
}

// Windows.

void LuckyDrawModule::OpenLuckyDrawWindow() {
    if (!_LuckyDrawWindow) return Log::Error("Lucky Draw Window is not assigned!");
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) return;
    windows->OpenWindowOnRoot(_LuckyDrawWindow);
    // Raised once the window has been asked to open; the early returns above raise nothing.
    AGame::GlobalEventAggregator().Trigger(LuckyDrawOpenedEvent{this});
}

bool LuckyDrawModule::TryGetWindowWithContext(Ref<WindowDefinition>& window, Ref<Object>& context) const {
    window = _LuckyDrawWindow;
    context = nullptr;
    return static_cast<bool>(window);
}

// Drawing.

bool LuckyDrawModule::CanDraw() const {
    const int records = _RewardsDefinition ? static_cast<int>(_RewardsDefinition->Records().size()) : 0;
    if (records == 0) {
        Log::Error("[LuckyDrawModule] {} has no rewards to draw from", UniqueID());
        return false;
    }
    if (_GuaranteedRewardIndex < 0 || _GuaranteedRewardIndex >= records) {
        Log::Error("[LuckyDrawModule] {}: the jackpot index {} is not one of its {} rewards", UniqueID(),
                   _GuaranteedRewardIndex, records);
        return false;
    }
    if (!PersistentSaveData()) {
        Log::Error("[LuckyDrawModule] {} has no saved counters", UniqueID());
        return false;
    }
    return true;
}

std::optional<LuckyDrawResult> LuckyDrawModule::DrawSingle(const Ref<LuckyDrawClaimPromise>& visualClaimPromise) {
    if (!CanDraw()) return std::nullopt;
    // A ready free draw comes before payment, so no currency is touched then. The check also
    // proves that _cooldownTimer is set for the StartTimer below.
    if (IsFreeDrawAvailable()) {
        LuckyDrawResult result = ClaimRewardsSilently(1, LuckyDrawSpinType::Free, visualClaimPromise);
        _cooldownTimer->StartTimer(static_cast<const TimeSpan&>(_FreeDrawCooldown));
        return result;
    }
    return DrawPaid(1, {_SingleDrawCost, _OpenHardCurrencyShopIfNotEnoughSingle, _OpenWindowIfNotEnoughSingle},
                    LuckyDrawSpinType::Single, visualClaimPromise);
}

std::optional<LuckyDrawResult> LuckyDrawModule::DrawMultiple(const Ref<LuckyDrawClaimPromise>& visualClaimPromise) {
    if (!CanDraw()) return std::nullopt;
    // Charges the price even while a free draw is ready, since DrawSingle alone looks at the
    // timer.
    return DrawPaid(_MultiDrawAmount,
                    {_MultiDrawCost, _OpenHardCurrencyShopIfNotEnoughMulti, _OpenWindowIfNotEnoughMulti},
                    LuckyDrawSpinType::Multi, visualClaimPromise);
}

std::optional<LuckyDrawResult> LuckyDrawModule::DrawPaid(int drawCount, const Price& price, LuckyDrawSpinType type,
                                                         const Ref<LuckyDrawClaimPromise>& promise) {
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    // The price is taken before the roll, so a refused payment leaves counters, points and rewards
    // as they were.
    if (currencies && currencies->TrySpendCurrency(price.Cost, DirtyFlag::OnEndOfFrame)) {
        return ClaimRewardsSilently(drawCount, type, promise);
    }
    // The shop goes before the window when both are set up. Either way this call draws nothing,
    // and the player has to ask again.
    if (price.OpenShop) {
        if (const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>()) views->TryOpenHardCurrencyShop();
    } else if (price.Window.Enabled && price.Window.Window) {
        if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>())
            windows->OpenWindowOnRoot(price.Window.Window);
    }
    return std::nullopt;
}

LuckyDrawResult LuckyDrawModule::ClaimRewardsSilently(int drawCount, LuckyDrawSpinType type,
                                                      const Ref<LuckyDrawClaimPromise>& promise) {
    // Read before the roll, which changes the points; RaiseSpin reads the value afterwards itself.
    const int pointsBefore = CurrentLuckyPoints();
    LuckyDrawResult result = GetRewardsForDraw(drawCount);
    RaiseSpin(type, drawCount, pointsBefore, result);
    // Kept with the counters until the wheel has shown it; the promise hands it over at most once.
    PersistentSaveData()->AddPendingReward(result.Reward);
    const Ref<IRewardInstance> reward = result.Reward;
    // Without a promise the reward simply waits for the next silent hand-over.
    if (promise) {
        promise->Then(Action<Ref<IClaimMetaData>>(
            this, [this, reward, type](Ref<IClaimMetaData> meta) { OnVisualClaim(reward, type, meta); }));
    }
    return result;
}

void LuckyDrawModule::OnVisualClaim(const Ref<IRewardInstance>& reward, LuckyDrawSpinType type,
                                    const Ref<IClaimMetaData>& meta) {
    LuckyDrawPersistentData* data = PersistentSaveData();
    // Handed over silently already, when the game went to the background during the spin.
    if (!data || !reward || std::ranges::find(data->PendingRewards(), reward) == data->PendingRewards().end()) return;
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer) return;
    // Taken off the list before the claim, so that a silent hand-over started while TryClaim runs
    // does not pay it too. A refusal puts it back.
    data->RemovePendingReward(*reward);
    if (!claimer->TryClaim(*reward, meta ? meta : New<OpenWindowClaimMetaData>(), true)) {
        // Left for the next silent hand-over rather than lost.
        Log::Warning("[LuckyDrawModule] The claim of a draw was refused; it stays pending");
        data->AddPendingReward(reward);
        return;
    }
    AGame::GlobalEventAggregator().Trigger(LuckyDrawRewardClaimedEvent{this, type, reward});
}

// True when nothing is left pending, which includes having no saved data. Of three pending rewards
// with the second refused, the first and third leave the list, the second waits for the next call,
// and the answer is false.
bool LuckyDrawModule::ClaimPendingRewardsSilently() {
    LuckyDrawPersistentData* data = PersistentSaveData();
    if (!data || data->PendingRewards().empty()) return true;
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer) return false;
    // A copy, because RemovePendingReward changes the list inside the loop; it also keeps each
    // reward alive after its removal.
    const std::vector<Ref<IRewardInstance>> pending = data->PendingRewards();
    for (const Ref<IRewardInstance>& reward : pending) {
        const SilentClaim claim = claimer->TryClaimSilently(*reward, true);
        if (!claim) continue;
        data->RemovePendingReward(*reward);
        if (claim.Context) claimer->PerformVisualClaim(*claim.Context);
    }
    return data->PendingRewards().empty();
}

// Draws without a price, a spin event or an entry in the pending list; the draw counts and lucky
// points move as in any other draw.
std::optional<LuckyDrawResult> LuckyDrawModule::ClaimRewards(int drawCount, Ref<IClaimMetaData> claimMetaData) {
    if (!CanDraw()) return std::nullopt;
    LuckyDrawResult result = GetRewardsForDraw(drawCount);
    if (const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>()) {
        claimer->TryClaim(*result.Reward, claimMetaData ? claimMetaData : New<OpenWindowClaimMetaData>(), true);
    }
    return result;
}

// Sets the season's count and the total to the same number, where a draw adds to each of them. The
// lucky points stay as they are.
void LuckyDrawModule::SetDrawCount(int count) {
    if (LuckyDrawData* data = SaveData()) data->SetDrawCount(count);
    if (LuckyDrawPersistentData* data = PersistentSaveData()) data->SetTotalDrawCount(count);
    DispatchStateChanged();
}

// Callers must have passed CanDraw, since the saved data and the definition are dereferenced
// unchecked.
LuckyDrawResult LuckyDrawModule::GetRewardsForDraw(int drawCount) {
    LuckyDrawResult result;
    LuckyDrawPersistentData& persistent = *PersistentSaveData();
    if (drawCount != 0) {
        if (LuckyDrawData* data = SaveData()) data->SetDrawCount(data->DrawCount() + drawCount);
        persistent.SetTotalDrawCount(persistent.TotalDrawCount() + drawCount);
    }
    const std::vector<RollTableRecord>& records = _RewardsDefinition->Records();
    // With 10 points a draw, a guarantee at 25 and no lucky roll, three draws from 0 leave 10, 20
    // and 30; the fourth finds 30, takes the jackpot and resets to 0. The points carry over
    // between draws within this loop and between calls. The weighted roll is made even when the
    // guarantee then overrides it.
    for (int draw = 0; draw < drawCount; ++draw) {
        int index = RandomHelper::RandomWeightedIndex(records,
                                                      [](const RollTableRecord& record) { return record.Frequency(); });
        // The threshold is read before the draw's own points, so the draw that finds it reached is the jackpot.
        if (persistent.LuckyPoints() >= _LuckyPointsForGuaranteedReward || index == _GuaranteedRewardIndex) {
            index = _GuaranteedRewardIndex;
            persistent.SetLuckyPoints(0);
        } else {
            persistent.SetLuckyPoints(persistent.LuckyPoints() + _LuckyPointsPerDraw);
        }
        result.Records.push_back(&records[index]);
    }
    RewardList rewards;
    for (const RollTableRecord* record : result.Records) {
        // A record that generates no reward is left out here but stays in Records, so the two can
        // differ in length.
        if (Ref<IRewardInstance> reward = record->TryGenerateReward(true, nullptr)) rewards.push_back(reward);
    }
    // A single reward is passed on as it is. Several, or none at all, are wrapped, so the callers
    // can dereference Reward without a check.
    result.Reward = rewards.size() == 1 ? rewards.front() : New<MultiRewardInstance>(rewards);
    // Sent after the counters and points are final, so listeners do not see a half-finished draw.
    DispatchStateChanged();
    return result;
}

bool LuckyDrawModule::IsJackpot(const std::vector<const RollTableRecord*>& records) const {
    // Checked again because the analytics module calls this directly, without CanDraw before it.
    if (!_RewardsDefinition || _GuaranteedRewardIndex < 0 ||
        _GuaranteedRewardIndex >= std::ssize(_RewardsDefinition->Records()))
        return false;
    const RollTableRecord& jackpot = _RewardsDefinition->Records()[static_cast<size_t>(_GuaranteedRewardIndex)];
    // Compares reward presets rather than records, so another record with the jackpot's preset
    // counts as well. The records passed in must not be null.
    return std::ranges::any_of(
        records, [&](const RollTableRecord* record) { return record->RewardPreset() == jackpot.RewardPreset(); });
}

// Has to follow the roll: the points after the draw are read here, while those before it must be
// handed in.
void LuckyDrawModule::RaiseSpin(LuckyDrawSpinType type, int count, int pointsBefore, const LuckyDrawResult& result) {
    AGame::GlobalEventAggregator().Trigger(LuckyDrawSpinEvent{this, type, count, pointsBefore, CurrentLuckyPoints(),
                                                              result.Records, IsJackpot(result.Records)});
}

}  // namespace Entities
