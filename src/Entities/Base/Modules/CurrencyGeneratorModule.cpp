/*
 * Fills a building's storage slots over time and pays them out on claim. Slots and the start of
 * the running cycle live in the data module, while timers only signal when to look again. Nearly
 * everything leads to UpdateGeneration: the first start, level changes, timer signals and claims.
 * It drops expired slots, works out from the clock how many cycles have passed, fills that many
 * slots and restarts the timer. Nothing is generated until the upgrading module reports a level
 * above 0.
 */
#include "Entities/Base/Modules/CurrencyGeneratorModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/BuildingEvents.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT_STRUCT(GenerationConfig) {
    FIELD(_GenerationTime).Json("generationTime");
    FIELD(_StorageLimit).Json("storageLimit").Min(0);
}

REFLECT_STRUCT(GeneratedCurrencyData) {
    // The key says "amount", though it has always held the time at which the slot filled.
    FIELD(GeneratedTime).Json("amountPerInterval");
}

REFLECT(CurrencyGeneratorData, ABuildingDataModule) {
    type.JsonName("CurrGenBuildingModuleData");
    FIELD(_FirstInitializationCompleted).Json("init");
    FIELD(_SeenGeneratedEntriesCount).Json("seenGeneratedEntriesCount");
    FIELD(_GeneratedEntries).Json("generatedEntries");
    FIELD(_CurrentGenerationStart).Json("currentGenerationStart");
    FIELD(_LastFinishNowForAdRefresh).Json("lastAdRefresh");
    FIELD(_FinishNowWatchedCount).Json("finishNowWatchedCount");
}

REFLECT(CurrencyGeneratorModule, ABuildingModule) {
    type.JsonName("CurrencyGeneratorModule");
    FIELD(_HasExpiration).Json("hasExpiration");
    FIELD(_ExpirationTime).Json("expirationTime");
    FIELD(_LimitBackgroundGeneration).Json("limitBackgroundGeneration");
    FIELD(_LimitBackgroundGenerationCount).Json("limitBackgroundGenerationCount").Min(0);
    FIELD(_InitialGeneratedSlotsCount).Json("initialGeneratedSlotsCount").Min(0);
    FIELD(_CurrencyAmount).Json("currencyAmount");
    FIELD(_Upgrades).Json("upgrades");
    FIELD(_ShowNotificationOnlyOnce).Json("showNotificationOnlyOnce");
}

void CurrencyGeneratorData::SetFirstInitializationCompleted(bool completed) {
    if (_FirstInitializationCompleted == completed) return;
    _FirstInitializationCompleted = completed;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void CurrencyGeneratorData::SetSeenGeneratedEntriesCount(int count) {
    if (_SeenGeneratedEntriesCount == count) return;
    _SeenGeneratedEntriesCount = count;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// Marks the data dirty even for an equal value, unlike the two setters above. An empty start means
// that no cycle is running.
void CurrencyGeneratorData::SetCurrentGenerationStart(std::optional<UDateTime> start) {
    _CurrentGenerationStart = start;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void CurrencyGeneratorData::AddGeneratedEntry(GeneratedCurrencyData entry) {
    _GeneratedEntries.push_back(entry);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void CurrencyGeneratorData::ClearGeneratedEntries() {
    _GeneratedEntries.clear();
    SetDirty(DirtyFlag::OnEndOfFrame);
}

std::optional<GeneratedCurrencyData> CurrencyGeneratorData::TryGetGeneratedEntry(int index) const {
    if (index < 0 || index >= std::ssize(_GeneratedEntries)) return std::nullopt;
    return _GeneratedEntries[index];
}

// Removal moves later slots down by one, so an index held from before the call may now name
// another slot.
bool CurrencyGeneratorData::RemoveGeneratedEntryAtIndex(int index) {
    if (index < 0 || index >= std::ssize(_GeneratedEntries)) return false;
    _GeneratedEntries.erase(_GeneratedEntries.begin() + index);
    SetDirty(DirtyFlag::OnEndOfFrame);
    return true;
}

ModuleTypes CurrencyGeneratorModule::GetDependencies() const {
    return {typeid(UpgradingModule)};
}

int CurrencyGeneratorModule::CurrentLevel() const {
    return _upgradingModule ? _upgradingModule->CurrentLevel() : 0;
}

int CurrencyGeneratorModule::GeneratedStorageCount() const {
    return _data ? static_cast<int>(_data->GeneratedEntries().size()) : 0;
}

// Looks through the whole list because nothing here requires the limits to grow with the level. An
// empty list gives 0.
int CurrencyGeneratorModule::MaxUnlockableStorage() const {
    int most = 0;
    for (const GenerationConfig& config : _Upgrades) most = std::max(most, config.StorageLimit());
    return most;
}

GenerationConfig CurrencyGeneratorModule::GetUpgradeConfig(int level) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list. The default
    // config has a storage limit of 0, so UpdateGeneration stops at its limit check.
    if (_Upgrades.empty()) {
        Debug::LogWarning("No upgrades defined for CurrencyGeneratorBuildingModule.");
        return {};
    }
    // With three entries, level 0 gives index 0, level 2 gives index 1 and level 7 gives index 2.
    return _Upgrades[std::clamp<int64_t>(level - 1, 0, std::ssize(_Upgrades) - 1)];
}

int CurrencyGeneratorModule::GetRequiredLevelForStorage(int storageIndex) const {
    for (int i = 0; i < std::ssize(_Upgrades); ++i) {
        // The slot index counts from 0, so the limit must exceed it. With limits 2, 2 and 4, slot
        // 2 is first available at level 3.
        if (_Upgrades[i].StorageLimit() > storageIndex) return i + 1;
    }
    return -1;
}

TimeSpan CurrencyGeneratorModule::RemainingGenerationTime() const {
    // An overdue timer reports zero rather than a negative time.
    return IsGenerationInProgress() ? std::max(_generationTimer->GetRemainingTimeSpan(), TimeSpan()) : TimeSpan();
}

bool CurrencyGeneratorModule::IsGenerationInProgress() const {
    return _generationTimer && _generationTimer->IsRunning();
}

std::string CurrencyGeneratorModule::TimerId() const {
    return _generationTimer ? _generationTimer->TimerID() : std::string();
}

std::string CurrencyGeneratorModule::GetExpirationTimerId(int index) const {
    if (index < 0 || index >= std::ssize(_expirationTimers)) return {};
    return _expirationTimers[index]->TimerID();
}

bool CurrencyGeneratorModule::IsNotificationEnabled() const {
    if (!_ShowNotificationOnlyOnce) return GeneratedStorageCount() > 0;
    // Compares counts, not individual slots: with 2 seen, the notification comes on when a third
    // slot fills. This relies on UpdateNotificationState lowering the seen count after a claim.
    return _data && _data->SeenGeneratedEntriesCount() < GeneratedStorageCount();
}

void CurrencyGeneratorModule::Initialize(BuildingDefinition& building) {
    ABuildingModule::Initialize(building);
    auto* upgrading = building.TryGetBuildingModule<UpgradingModule>();
    if (!upgrading) {
        // Leaves _data null, so the storage count stays 0, claims are refused and UpdateGeneration
        // returns at once.
        return Debug::LogError("UpgradingModule is required for CurrencyGeneratorBuildingModule to function properly.");
    }
    _upgradingModule = upgrading;
    _data = &building.GetOrCreateDataModule<CurrencyGeneratorData>();
    upgrading->LevelChanged.AddListener(this, &CurrencyGeneratorModule::OnLevelChanged);
    // A building at level 0 has no timers yet; OnLevelChanged starts them when the level rises.
    if (CurrentLevel() > 0) StartGeneration();
}

void CurrencyGeneratorModule::StartGeneration() {
    // Keeps OnLevelChanged from creating a second timer on later level changes. Terminate resets
    // it so that the module can be initialized again.
    _generationInitialized = true;
    _generationTimer = New<TimerHandler>(_ownerBuilding->UniqueID() + "_Generation");
    _generationTimer->Enable();
    _generationTimer->SignalOnTimerStateChange.AddListener(this, &CurrencyGeneratorModule::OnGenerationTimerState);
    UpdateGeneration();
    // UpdateGeneration returns early while a cycle is running or the storage is full, so slots
    // loaded from a save would otherwise be left without expiration timers.
    if (_HasExpiration) UpdateExpirationTimers();
}

void CurrencyGeneratorModule::OnLevelChanged() {
    if (CurrentLevel() > 0 && !_generationInitialized) return StartGeneration();
    // A larger storage can set a full generator going again. A cycle already running keeps its old
    // length, since UpdateGeneration leaves a running timer alone.
    UpdateGeneration();
    // Sent even if no slot changed, because the reward and the storage limit depend on the level.
    DispatchChanged();
}

void CurrencyGeneratorModule::OnGenerationTimerState(TimerState) {
    UpdateGeneration();
}

void CurrencyGeneratorModule::OnExpirationTimerState(TimerState state) {
    // UpdateExpirationTimers itself enables, starts and disables these timers, so the other states
    // are ignored; only expiry can mean that a slot must go.
    if (state == TimerState::Expired) UpdateGeneration();
}

void CurrencyGeneratorModule::DispatchChanged() {
    StateChanged.Dispatch();
    NotificationStateChanged.Dispatch();
}

void CurrencyGeneratorModule::UpdateGeneration() {
    if (!_data || !_generationTimer || !_ownerBuilding) return;
    if (_HasExpiration) {
        int removed = 0;
        // Runs backwards so that erasing a slot does not shift the ones still to be checked. This
        // comes before the running check below, because slots expire during a cycle too.
        for (int i = GeneratedStorageCount() - 1; i >= 0; --i) {
            const DateTime filled = _data->GeneratedEntries()[i].GeneratedTime;
            if (filled + _ExpirationTime <= TimerUtils::UtcNow()) removed += _data->RemoveGeneratedEntryAtIndex(i);
        }
        if (removed > 0) {
            AGame::GlobalEventAggregator().Trigger(CurrencyGeneratorExpiredEvent{{_ownerBuilding.Get()}, removed});
            // Timers are matched to slots by index, and the removal has moved the slots.
            UpdateExpirationTimers();
        }
    }
    if (_generationTimer->IsRunning()) return;

    const GenerationConfig config = GetUpgradeConfig(CurrentLevel());
    const TimeSpan cycle = config.GenerationTime();
    const int limit = config.StorageLimit();

    // Kept from before the flag is set, so that the background limit further down does not cut the
    // initial slots.
    const bool wasInitialized = _data->FirstInitializationCompleted();
    if (!wasInitialized) {
        // Dates the start back so that the normal catch-up grants the initial slots. With 2 slots
        // and a cycle of one hour, the start lies two hours ago and two cycles count as passed.
        _data->SetCurrentGenerationStart(UDateTime(TimerUtils::UtcNow() - cycle * _InitialGeneratedSlotsCount));
        _data->SetFirstInitializationCompleted(true);
    }
    if (GeneratedStorageCount() >= limit) return;
    // A cycle of no length would count endless cycles; authored levels always give one.
    if (cycle <= TimeSpan()) return;

    const DateTime now = TimerUtils::UtcNow();
    int added = 0;
    // Used as it stands when no start is stored, which is the case after the storage was full: no
    // slot is added and a whole new cycle begins now.
    DateTime cycleEnd = now + cycle;
    if (const std::optional<UDateTime>& stored = _data->CurrentGenerationStart()) {
        const DateTime start = *stored;
        if (now - start < cycle) {
            // A skip ended the cycle early, or the first start granted no slots.
            if (GeneratedStorageCount() < limit) added = 1;
        } else {
            // Example: start 10:00, cycle one hour, now 13:20, so 3 cycles have passed. A
            // background limit of 2 lowers counted to 2, and with 1 of 5 slots filled both fit.
            // cycleEnd still uses all 3 and becomes 14:00, so the cycle cut by the limit is lost
            // rather than granted later.
            const int64_t passed = TimerUtils::GetPassedCycles(now, cycle, start);
            int64_t counted = passed;
            if (wasInitialized && _LimitBackgroundGeneration) {
                counted = std::min<int64_t>(counted, _LimitBackgroundGenerationCount);
            }
            // The limits are applied in 64 bits before the cast, so a very long absence cannot
            // overflow the int.
            added = static_cast<int>(std::max<int64_t>(std::min<int64_t>(counted, limit - GeneratedStorageCount()), 0));
            cycleEnd = start + cycle * static_cast<double>(passed + 1);
        }
    }
    // Slots caught up together all get the present time, not the end of their own cycle, so their
    // expiration counts from this update. Appending keeps the list oldest first.
    for (int i = 0; i < added; ++i) _data->AddGeneratedEntry({UDateTime(now)});

    if (GeneratedStorageCount() < limit) {
        // Stores the start of the cycle now running, not the present moment. In the example above
        // that is 13:00, and the timer runs for the remaining 40 minutes.
        _data->SetCurrentGenerationStart(UDateTime(cycleEnd - cycle));
        _generationTimer->StartTimer(cycleEnd - now);
    } else {
        // Time spent with a full storage does not count towards a slot; the next cycle starts when
        // UpdateGeneration next finds room.
        _data->SetCurrentGenerationStart(std::nullopt);
    }
    if (_HasExpiration) UpdateExpirationTimers();
    DispatchChanged();
}

// Keeps one timer for each storage index, created when first needed and then reused, so its id
// stays tied to the index and not to a particular slot.
void CurrencyGeneratorModule::UpdateExpirationTimers() {
    if (!_ownerBuilding || !_data) return;
    for (int index = 0; index < CurrentStorageLimit(); ++index) {
        if (index >= std::ssize(_expirationTimers)) {
            auto timer = New<TimerHandler>(fmt::format("{0}_Expiration_{1}", _ownerBuilding->UniqueID(), index));
            timer->SignalOnTimerStateChange.AddListener(this, &CurrencyGeneratorModule::OnExpirationTimerState);
            _expirationTimers.push_back(timer);
        }
        TimerHandler& timer = *_expirationTimers[index];
        if (const std::optional<GeneratedCurrencyData> slot = _data->TryGetGeneratedEntry(index)) {
            timer.Enable();
            // Sets the timer to what is left of the slot's life: with an expiration of 5 days, a
            // slot filled 2 days ago gets 3 days.
            timer.StartTimer(DateTime(slot->GeneratedTime) + _ExpirationTime - TimerUtils::UtcNow());
        } else {
            timer.Disable();
        }
    }
}

// An empty result means that nothing was paid, while 0 can be the balance after a successful
// claim, so callers must test for a value and not for zero.
std::optional<int> CurrencyGeneratorModule::Claim(const CurrencyAmount& amount, const Ref<IClaimMetaData>& metadata) {
    const auto claimer = AGame::Service<IGlobalRewardClaimer>();
    if (!claimer) return std::nullopt;
    const auto reward = New<CurrencyIntRewardInstance>(amount);
    if (!claimer->TryClaim(*reward, metadata ? metadata : New<FlyInClaimMetaData>(), true)) return std::nullopt;
    const auto currencies = AGame::Service<ICurrencyManager>();
    const Weak<CurrencyPocket> pocket =
        currencies ? currencies->GetCurrencyPocket(amount.CurrencyDefinition()) : nullptr;
    return pocket ? pocket->Value() : 0;
}

bool CurrencyGeneratorModule::TryClaimReward(int index, Ref<IClaimMetaData> metadata) {
    // A count above 0 also proves that _data is set, which the code below relies on.
    if (!CanClaimReward()) {
        Debug::LogWarning("No rewards available to claim.");
        return false;
    }
    // A slot that is not there must not be paid.
    if (!_data->TryGetGeneratedEntry(index)) return false;
    const CurrencyAmount amount = CurrentReward();
    // Payment comes before removal, so a refused claim leaves the slot in place to be tried again.
    const std::optional<int> total = Claim(amount, metadata);
    if (!total) return false;
    AGame::GlobalEventAggregator().Trigger(
        CurrencyGeneratorClaimedEvent{{_ownerBuilding.Get()}, 1, New<CurrencyIntRewardInstance>(amount), *total});
    _data->RemoveGeneratedEntryAtIndex(index);
    // Removing a slot may have made room in a full storage, whose timer had stopped; this starts
    // the next cycle.
    UpdateGeneration();
    DispatchChanged();
    UpdateNotificationState();
    return true;
}

bool CurrencyGeneratorModule::ClaimAllRewards(Ref<IClaimMetaData> metadata) {
    if (!CanClaimReward()) return false;
    const int slots = GeneratedStorageCount();
    // All slots are paid as one claim and reported in one event: 3 slots worth 50 each give a
    // single claim of 150 with a slot count of 3. If it is refused, every slot stays.
    const CurrencyAmount amount = CurrentReward().Multiply(slots);
    const std::optional<int> total = Claim(amount, metadata);
    if (!total) return false;
    AGame::GlobalEventAggregator().Trigger(
        CurrencyGeneratorClaimedEvent{{_ownerBuilding.Get()}, slots, New<CurrencyIntRewardInstance>(amount), *total});
    _data->ClearGeneratedEntries();
    UpdateGeneration();
    DispatchChanged();
    UpdateNotificationState();
    return true;
}

bool CurrencyGeneratorModule::TryGenerateNow() {
    if (!IsGenerationInProgress()) {
        Debug::LogWarning("No generation in progress to finish.");
        return false;
    }
    // Adds no slot and leaves the stored start alone. The next UpdateGeneration finds a stopped
    // timer with less than a full cycle elapsed, fills one slot and begins a new cycle from that
    // moment.
    _generationTimer->ExpireTimer(true, false);
    return true;
}

void CurrencyGeneratorModule::MarkAsSeen() {
    UpdateNotificationState();
}

void CurrencyGeneratorModule::UpdateNotificationState() {
    if (!_data) return;
    // Takes over the present count whether it rose or fell. If it stayed at 3 after a claim
    // emptied the storage, the next three slots would raise no notification.
    _data->SetSeenGeneratedEntriesCount(GeneratedStorageCount());
    // Without this option the seen count has no influence on IsNotificationEnabled, so there is
    // nothing to announce.
    if (_ShowNotificationOnlyOnce) NotificationStateChanged.Dispatch();
}

void CurrencyGeneratorModule::Terminate() {
    ABuildingModule::Terminate();
    if (_upgradingModule) _upgradingModule->LevelChanged.RemoveListener(this, &CurrencyGeneratorModule::OnLevelChanged);
    _upgradingModule = nullptr;
    _data = nullptr;
    if (_generationTimer) {
        // The listener goes first, so a state change raised by disabling the timer does not call
        // back into a module that is shutting down.
        _generationTimer->SignalOnTimerStateChange.RemoveListener(this,
                                                                  &CurrencyGeneratorModule::OnGenerationTimerState);
        _generationTimer->Disable();
    }
    _generationTimer = nullptr;
    _generationInitialized = false;
    for (const Ref<TimerHandler>& timer : _expirationTimers) {
        timer->SignalOnTimerStateChange.RemoveListener(this, &CurrencyGeneratorModule::OnExpirationTimerState);
        timer->Dispose();
    }
    _expirationTimers.clear();
}

}  // namespace Entities
