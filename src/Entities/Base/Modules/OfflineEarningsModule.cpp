/*
 * Turns elapsed time into stored amounts, kept by entry id, and pays them out in one claim.
 * Progress is derived from a saved start time, so time without a running game counts too:
 * UpdateGeneration compares that start with the UTC clock, credits the missing intervals through
 * GenerateRewards and starts the interval timer for the next one. State changes of that timer lead
 * back into UpdateGeneration. Claim lets the entries turn their stored amounts into rewards and,
 * once the claimer has accepted them, begins a new cycle through ResetGeneration. Without _data
 * these steps return early.
 */
#include "Entities/Base/Modules/OfflineEarningsModule.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/BuildingEvents.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/Utils/Functions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

// The amounts are saved by entry id, and Claim and HoldsAnyReward look up just the ids found in
// _Rewards. An amount under an id that has left the configuration is not paid and disappears at
// the next reset.
REFLECT(OfflineEarningsData, ABuildingDataModule) {
    type.JsonName("OfflineEarningsBuildingData");
    FIELD(_GenerationStart).Json("generationStart");
    FIELD(_CurrentGeneratedIntervals).Json("generatedIntervals");
    FIELD(_GeneratedAmounts).Json("generatedAmounts");
}

REFLECT(AOfflineEarningsEntry, Object) {
    FIELD(_Id).Json("id").Required();
    FIELD(_UnlockedAtLevel);
    FIELD(_AmountPerIntervalConfig).Json("amountPerIntervalFunc");
    FIELD(_ConditionalModifiers).Json("conditionalModifiers");
}

REFLECT(CurrencyOfflineEarningsEntry, AOfflineEarningsEntry) {
    type.JsonName("CurrencyOfflineEarningsEntry");
    FIELD(_CurrencyDefinition).Json("currDef").Required();
}

REFLECT(MaterialsOfflineEarningsEntry, AOfflineEarningsEntry) {
    type.JsonName("MaterialsOfflineEarningsEntry");
}

REFLECT(BlueprintOfflineEarningsEntry, AOfflineEarningsEntry) {
    type.JsonName("BlueprintOfflineEarningsEntry");
    FIELD(_MaxBlueprintTypes).Min(1);
}

REFLECT(OfflineEarningsModule, ABuildingModule) {
    type.JsonName("OfflineEarningsBuildingModule");
    FIELD(_GenerationInterval).Json("generationInterval");
    FIELD(_GenerationIntervalCount).Json("generationIntervalCount").Min(1);
    FIELD(_GenerationIntervalCountMultipliers).Json("generationIntervalCountMultipliers");
    FIELD(_Rewards).Json("rewards");
}

void OfflineEarningsData::SetGenerationStart(std::optional<UDateTime> start) {
    _GenerationStart = start;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void OfflineEarningsData::SetCurrentGeneratedIntervals(int intervals) {
    _CurrentGeneratedIntervals = intervals;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

int OfflineEarningsData::GetGeneratedAmount(const std::string& id) const {
    const int* amount = _GeneratedAmounts.Find(id);
    return amount ? *amount : 0;
}

// An id without an amount starts from 0. The amount may be negative, when UpdateGeneration takes
// intervals back.
void OfflineEarningsData::AddGeneratedAmount(const std::string& id, int amount) {
    _GeneratedAmounts[id] += amount;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void OfflineEarningsData::ResetGeneratedAmounts() {
    _GeneratedAmounts.clear();
    SetDirty(DirtyFlag::OnEndOfFrame);
}

float AOfflineEarningsEntry::GetModifiedAmount(float baseAmount) const {
    float amount = baseAmount;
    for (const ConditionalMultiplier& modifier : _ConditionalModifiers) amount *= modifier.GetEffectiveMultiplier();
    return amount;
}

// Rounding happens here, for a single interval, and GenerateRewards multiplies the whole number:
// at 2.4 per interval, five intervals store 10, not 12.
int AOfflineEarningsEntry::GetAmountPerInterval(int level) const {
    if (!_AmountPerIntervalConfig || level < _UnlockedAtLevel) return 0;
    return Math::RoundToInt(static_cast<double>(GetModifiedAmount(_AmountPerIntervalConfig->Evaluate(level))));
}

int AOfflineEarningsEntry::ModifiedWholeAmount(int baseAmount) const {
    return Math::RoundToInt(static_cast<double>(GetModifiedAmount(static_cast<float>(baseAmount))));
}

Ref<IRewardInstance> CurrencyOfflineEarningsEntry::GenerateRewardWithAmount(int baseAmount) const {
    return New<CurrencyIntRewardInstance>(CurrencyAmount(_CurrencyDefinition, ModifiedWholeAmount(baseAmount)));
}

/// One reward of each picked kind, in the order of first pick.
template <class Kind, class MakeReward>
static Ref<IRewardInstance> Spread(const std::vector<Kind>& candidates, int count, const MakeReward& makeReward) {
    // Units are drawn one at a time with replacement, and the tally of a kind becomes the amount
    // of its single reward: 5 units over two kinds may end as 3 and 2. Without candidates, or with
    // a count of 0, the bundle stays empty. The loop runs once per unit, so its cost grows with
    // count.
    OrderedMap<Kind, int> tally;
    for (int i = 0; i < count && !candidates.empty(); ++i) ++tally[RandomHelper::RandomItem(candidates)];
    auto rewards = New<MultiRewardInstance>();
    for (const auto& [kind, amount] : tally) rewards->AddReward(makeReward(kind, amount));
    return rewards;
}

Ref<IRewardInstance> MaterialsOfflineEarningsEntry::GenerateRewardWithAmount(int baseAmount) const {
    if (!AGame::Service<LoadoutManager>()) return nullptr;
    return Spread(LoadoutManager::UnlockedTowers(), ModifiedWholeAmount(baseAmount),
                  [](const Ref<ARedadDefinition<>>& redad, int amount) -> Ref<IRewardInstance> {
                      return New<RedadMaterialRewardInstance>(redad, amount);
                  });
}

Ref<IRewardInstance> BlueprintOfflineEarningsEntry::GenerateRewardWithAmount(int baseAmount) const {
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    if (!equipment) return New<MultiRewardInstance>();
    // Pairing the definitions with random keys, sorting by key and keeping the front picks kinds
    // without repeats. The sort compares the keys alone, so the references need no order of their
    // own.
    std::vector<std::pair<float, Ref<BlueprintCurrencyDefinition>>> shuffled;
    for (const Ref<BlueprintCurrencyDefinition>& blueprint : equipment->BlueprintCurrencyDefinitions()) {
        shuffled.emplace_back(Engine::Random::Value(), blueprint);
    }
    std::ranges::stable_sort(shuffled, {}, &std::pair<float, Ref<BlueprintCurrencyDefinition>>::first);
    std::vector<Ref<BlueprintCurrencyDefinition>> chosen;
    // With fewer blueprints than the maximum, all of them are chosen. A chosen kind can still end
    // up with nothing, as when 1 unit is spread over 2 kinds.
    for (int i = 0; i < std::min<int>(_MaxBlueprintTypes, std::ssize(shuffled)); ++i) {
        chosen.push_back(shuffled[i].second);
    }
    return Spread(chosen, ModifiedWholeAmount(baseAmount),
                  [](const Ref<BlueprintCurrencyDefinition>& blueprint, int amount) -> Ref<IRewardInstance> {
                      return New<CurrencyIntRewardInstance>(CurrencyAmount(blueprint, amount));
                  });
}

ModuleTypes OfflineEarningsModule::GetDependencies() const {
    return {typeid(UpgradingModule)};
}

int OfflineEarningsModule::GeneratedIntervals() const {
    return _data ? _data->CurrentGeneratedIntervals() : 0;
}

// The count is rounded after each multiplier, so the steps do not equal one product: 3 with two
// multipliers of 1.5 goes 4.5, 4, 6, while 6.75 rounded once would give 7.
int OfflineEarningsModule::GetModifiedGenerationIntervalCount() const {
    int count = _GenerationIntervalCount;
    for (const ConditionalMultiplier& multiplier : _GenerationIntervalCountMultipliers) {
        if (multiplier.IsConditionMet()) {
            count = Math::RoundToInt(static_cast<double>(multiplier.Multiplier * static_cast<float>(count)));
        }
    }
    // A multiplier of 0 would otherwise make an empty store count as full, and Claim divides by
    // this value.
    return std::max(count, 1);
}

std::string OfflineEarningsModule::FullGenerationTimerId() const {
    return _generationFullTimer ? _generationFullTimer->TimerID() : std::string();
}

// The 0 is for an upgrading module that the building has but this module has not bound, as before
// Initialize; entries that unlock at level 1 or later then give nothing.
int OfflineEarningsModule::BuildingLevel() const {
    if (_upgradingModule) return _upgradingModule->CurrentLevel();
    return _ownerBuilding && _ownerBuilding->TryGetBuildingModule<UpgradingModule>() ? 0 : 1;
}

// The maximum assumes the present level for the whole store, while the current amount was gathered
// at the levels of its time. After 4 intervals at 10 and 4 at 20, a full store of 8 shows 120 of
// 160.
OfflineEarningsRewardData OfflineEarningsModule::TryGetDataForRewardEntry(const AOfflineEarningsEntry& entry) const {
    const int perInterval = entry.GetAmountPerInterval(BuildingLevel());
    return {perInterval, _data ? _data->GetGeneratedAmount(entry.Id()) : 0,
            perInterval * GetModifiedGenerationIntervalCount()};
}

void OfflineEarningsModule::Initialize(BuildingDefinition& building) {
    ABuildingModule::Initialize(building);
    auto* upgrading = building.TryGetBuildingModule<UpgradingModule>();
    // Leaving here keeps _data null, which idles the module: GeneratedIntervals gives 0, Claim
    // refuses and UpdateGeneration returns.
    if (!upgrading)
        return Debug::LogError("OfflineEarningsModule requires UpgradingModule to be present on the building.");
    _upgradingModule = upgrading;
    upgrading->LevelChanged.AddListener(this, &OfflineEarningsModule::OnLevelChanged);
    _data = &building.GetOrCreateDataModule<OfflineEarningsData>();
    _generationIntervalTimer = New<TimerHandler>(building.UniqueID() + "_OfflineEarnings_GenInterval");
    _generationIntervalTimer->Enable();
    _generationIntervalTimer->SignalOnTimerStateChange.AddListener(this, &OfflineEarningsModule::OnIntervalTimerState);
    _generationFullTimer = New<TimerHandler>(building.UniqueID() + "_OfflineEarnings_GenFull");
    _generationFullTimer->Enable();
    // Credits the time since the last session. It may call ResetGeneration, which uses both
    // timers, so this has to come after they are created.
    UpdateGeneration();
}

void OfflineEarningsModule::Terminate() {
    ABuildingModule::Terminate();
    if (_generationIntervalTimer) _generationIntervalTimer->Dispose();
    if (_generationFullTimer) _generationFullTimer->Dispose();
    _generationIntervalTimer = nullptr;
    _generationFullTimer = nullptr;
    // The weak reference tests false when the upgrading module is already gone, and then there is
    // no signal left to unsubscribe from.
    if (const Weak<UpgradingModule> upgrading = std::exchange(_upgradingModule, nullptr)) {
        upgrading->LevelChanged.RemoveListener(this, &OfflineEarningsModule::OnLevelChanged);
    }
    _data = nullptr;
}

// Stored amounts stay as they were gathered; the new level takes effect with the next call of
// GenerateRewards.
void OfflineEarningsModule::OnLevelChanged() {
    DispatchChanged();
}

// The state itself is ignored. UpdateGeneration credits nothing while the timer runs, so a change
// signalled by starting the timer does not count an interval twice.
void OfflineEarningsModule::OnIntervalTimerState(TimerState) {
    UpdateGeneration();
}

void OfflineEarningsModule::DispatchChanged() {
    StateChanged.Dispatch();
    NotificationStateChanged.Dispatch();
}

bool OfflineEarningsModule::HoldsAnyReward() const {
    return _data && std::ranges::any_of(_Rewards, [this](const Ref<AOfflineEarningsEntry>& entry) {
               return entry && _data->GetGeneratedAmount(entry->Id()) >= 1;
           });
}

void OfflineEarningsModule::UpdateGeneration() {
    if (!_data || !_generationIntervalTimer) return;
    // ResetGeneration(0) leaves the store below its count, which is at least 1, so the two methods
    // cannot keep calling each other.
    if (IsAllGenerated()) {
        // A store that filled while nothing could gather (level 0, entries that unlock later) would wait for a claim
        // that can never pay: start it again.
        if (!HoldsAnyReward()) ResetGeneration(0);
        return;
    }
    if (_generationIntervalTimer->IsRunning()) return;

    const int count = GetModifiedGenerationIntervalCount();
    const DateTime now = TimerUtils::UtcNow();
    // No start means that the building has never gathered. Half the count is given in advance,
    // rounded down: 4 of 8, but 0 of 1.
    if (!_data->GenerationStart()) return ResetGeneration(count / 2);
    const DateTime start = *_data->GenerationStart();
    // The clock now reads earlier than the saved start, so no elapsed time can be derived. The
    // cycle begins again from now and the stored amounts are dropped.
    if (start > now) return ResetGeneration(0);

    // The total due is worked out from the fixed start and capped at count, and the difference to
    // what is already credited is added. With a count of 8, 6 intervals passed and 4 credited,
    // delta is 2. If the clock was set back but is still past the start, delta can be negative and
    // intervals are taken back.
    const int64_t passed = TimerUtils::GetPassedCycles(now, _GenerationInterval, start);
    const int delta = Math::TruncateToInt(static_cast<double>(std::min<int64_t>(passed, count)) - GeneratedIntervals());
    _data->SetCurrentGeneratedIntervals(GeneratedIntervals() + delta);
    GenerateRewards(delta);

    // Measured from the start, not from now, so late updates do not shift the rhythm: with a start
    // at 10:00, hourly intervals and 2 credited, an update at 12:20 waits 40 minutes for 13:00.
    // Long after the store filled the span is negative and becomes zero.
    const TimeSpan untilNext = start + _GenerationInterval * (GeneratedIntervals() + 1) - now;
    _generationIntervalTimer->StartTimer(std::max(untilNext, TimeSpan()));
    DispatchChanged();
}

// The present level is applied to the whole batch, including intervals that passed before an
// upgrade. Entries still locked are skipped, so no zero amount is stored for them.
void OfflineEarningsModule::GenerateRewards(int count) {
    if (!_data) return;
    const int level = BuildingLevel();
    for (const Ref<AOfflineEarningsEntry>& entry : _Rewards) {
        if (!entry || entry->UnlockedAtLevel() > level) continue;
        _data->AddGeneratedAmount(entry->Id(), count * entry->GetAmountPerInterval(level));
    }
}

void OfflineEarningsModule::ResetGeneration(int pre) {
    if (!_data || !_generationIntervalTimer) return;
    const DateTime now = TimerUtils::UtcNow();
    _data->SetGenerationStart(UDateTime(now));
    _data->SetCurrentGeneratedIntervals(0);
    _data->ResetGeneratedAmounts();

    // The clamp keeps the advance within the store; a pre at or above the count fills it and takes
    // the branch below that expires both timers.
    pre = std::clamp(pre, 0, GetModifiedGenerationIntervalCount());
    if (pre > 0) {
        _data->SetCurrentGeneratedIntervals(pre);
        GenerateRewards(pre);
    }
    const int count = GetModifiedGenerationIntervalCount();
    if (pre < count) {
        // Moving the start back makes the advance look like elapsed time, so UpdateGeneration does
        // not credit it again. At 12:00 with hourly intervals, a count of 8 and a pre of 4, the
        // start becomes 08:00, the next interval falls due at 13:00 and the full timer ends one
        // second after 16:00.
        const DateTime start = now - _GenerationInterval * pre;
        _data->SetGenerationStart(UDateTime(start));
        _generationIntervalTimer->StartTimer(TimeSpan(_GenerationInterval));
        _generationFullTimer->StartTimer(start + _GenerationInterval * count - now + TimeSpan::FromSeconds(1));
    } else {
        _data->SetGenerationStart(UDateTime(now - _GenerationInterval * count));
        _generationIntervalTimer->ExpireTimer(true, false);
        _generationFullTimer->ExpireTimer(true, false);
    }
    DispatchChanged();
}

bool OfflineEarningsModule::Claim() {
    if (!_data || GeneratedIntervals() <= 0) {
        Debug::LogWarning("No earnings to claim.");
        return false;
    }
    auto rewards = New<MultiRewardInstance>();
    for (const Ref<AOfflineEarningsEntry>& entry : _Rewards) {
        const int stored = entry ? _data->GetGeneratedAmount(entry->Id()) : 0;
        if (stored < 1) continue;
        if (Ref<IRewardInstance> reward = entry->GenerateRewardWithAmount(stored)) rewards->AddReward(reward);
    }
    // Below the full count the store is left to go on gathering. A full one restarts only if it
    // holds no amount; if amounts are stored but gave no reward, they are kept.
    if (rewards->Rewards().empty()) {
        Debug::LogWarning("No valid rewards to claim.");
        if (IsAllGenerated() && !HoldsAnyReward()) ResetGeneration(0);
        return false;
    }
    const auto claimer = AGame::Service<IGlobalRewardClaimer>();
    if (!claimer) {
        Debug::LogError("GlobalRewardClaimer service is not available.");
        return false;
    }
    // A failed claim returns before the reset, so the stored amounts remain for another try.
    if (!claimer->TryClaim(*rewards, New<OpenWindowClaimMetaData>(), true)) {
        Debug::LogError("Failed to claim rewards.");
        return false;
    }
    // Has to be read before ResetGeneration sets the intervals to 0. A claim at 4 of 8 reports
    // 0.5; the value passes 1 if a count multiplier has lapsed since the store filled.
    const float progress =
        static_cast<float>(GeneratedIntervals()) / static_cast<float>(GetModifiedGenerationIntervalCount());
    AGame::GlobalEventAggregator().Trigger(OfflineEarningsClaimedEvent{{_ownerBuilding.Get()}, progress, rewards});
    ResetGeneration(0);
    return true;
}

}  // namespace Entities
