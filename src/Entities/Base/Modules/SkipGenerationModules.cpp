/*
 * Lets a player end the generator's running cycle early, either for a watched video or for
 * currency, and counts the skips used in an interval. The shared base binds the generator, passes
 * its changes on through StateChanged and runs the refresh timer that sets the count back to 0.
 * The two concrete modules differ in their TrySkipNow: both trigger the skip event, make the
 * generator produce and then raise the count, but the currency one checks the limit and takes the
 * price first.
 */
#include "Entities/Base/Modules/SkipGenerationModules.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/BuildingEvents.h"
#include "Entities/Base/Modules/CurrencyGeneratorModule.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT(ASkipGenerationData, ABuildingDataModule) {
    FIELD(_skipsUsed).Json("skipsUsed");
}

REFLECT(SkipGenerationWithAdData, ASkipGenerationData) {
    type.JsonName("SkipGenerationWithAd");
}

REFLECT(SkipGenerationWithCurrency, ASkipGenerationData) {
    type.JsonName("SkipGenerationWithCurrency");
}

REFLECT(ASkipGenerationModule<>, ABuildingModule) {
    FIELD(_FinishNowCount).Json("finishNowForCurrCount").Min(0);
    FIELD(_RefreshInterval).Json("finishNowForCurrRefreshInterval");
}

REFLECT(SkipGenerationWithAdModule, ASkipGenerationModule<>) {
    type.JsonName("SkipGenerationWithAdModule");
}

REFLECT(SkipGenerationWithCurrencyModule, ASkipGenerationModule<>) {
    type.JsonName("SkipCurrencyGenerationForCurrencyModule");
    FIELD(_FinishNowCurrencyDefinition).Json("CurrDef").Required();
    FIELD(_TimePerOneCurrency).Json("TimePerOneCurrency");
}

// Refresh often writes 0 over 0; returning early keeps that from marking the data dirty.
void ASkipGenerationData::SetSkipsUsed(int used) {
    if (_skipsUsed == used) return;
    _skipsUsed = used;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

ModuleTypes ASkipGenerationModule<>::GetDependencies() const {
    return {typeid(CurrencyGeneratorModule)};
}

void ASkipGenerationModule<>::Initialize(BuildingDefinition& building) {
    ABuildingModule::Initialize(building);
    // Needs _ownerBuilding, so it follows the base call, and it must precede Refresh, because
    // SetSkipsUsed drops the value while there is no data.
    InitializeData();
    auto* generator = building.TryGetBuildingModule<CurrencyGeneratorModule>();
    if (!generator) {
        // Nothing to skip: the module stays unavailable and listens to nothing.
        return Debug::LogError(
            fmt::format("{} needs a CurrencyGeneratorModule on building {}.", UniqueID(), building.UniqueID()));
    }
    _generator = generator;
    generator->StateChanged.AddListener(this, &ASkipGenerationModule<>::OnGeneratorChanged);
    _refreshIntervalTimer = New<TimerHandler>(building.UniqueID() + "_" + UniqueID());
    _refreshIntervalTimer->Enable();
    _refreshIntervalTimer->SignalOnTimerStateChange.AddListener(this, &ASkipGenerationModule<>::OnRefreshTimerState);
    // A timer that is still running belongs to the current interval, so the saved count stays
    // valid. Otherwise the interval ended in the meantime and a new one begins with 0 skips used.
    if (!_refreshIntervalTimer->IsRunning()) Refresh();
}

void ASkipGenerationModule<>::Terminate() {
    ABuildingModule::Terminate();
    if (_refreshIntervalTimer) {
        // Unsubscribing before Disable keeps a state change caused by it from reaching Refresh,
        // which would start the timer again.
        _refreshIntervalTimer->SignalOnTimerStateChange.RemoveListener(this,
                                                                       &ASkipGenerationModule<>::OnRefreshTimerState);
        _refreshIntervalTimer->Disable();
    }
    _refreshIntervalTimer = nullptr;
    if (const Weak<CurrencyGeneratorModule> generator = std::exchange(_generator, nullptr)) {
        generator->StateChanged.RemoveListener(this, &ASkipGenerationModule<>::OnGeneratorChanged);
    }
}

// Refresh starts the timer itself, so reacting to other states could make it trigger itself.
void ASkipGenerationModule<>::OnRefreshTimerState(TimerState state) {
    if (state == TimerState::Expired) Refresh();
}

void ASkipGenerationModule<>::Refresh() {
    if (!_refreshIntervalTimer) return;
    SetSkipsUsed(0);
    const DateTime now = TimerUtils::Now();
    // The interval ends at a fixed boundary rather than a full length from now: with one day, a
    // refresh at 18:00 runs for 6 hours, until midnight.
    const DateTime end = TimerUtils::GetNextCycleExpiration(now, _RefreshInterval);
    _refreshIntervalTimer->StartTimer(end - now);
}

// Both TrySkipNow methods rely on this test before they dereference _generator.
bool ASkipGenerationModule<>::IsGenerationInProgress() const {
    return _generator && _generator->IsGenerationInProgress();
}

// With a limit of 1, the first skip makes this 1 < 1 and closes it until the next Refresh; a limit
// of 0 allows none.
bool ASkipGenerationModule<>::IsSkipAvailable() const {
    return IsGenerationInProgress() && SkipsUsed() < _FinishNowCount;
}

// Checks for a running cycle but not the limit, so the used count can pass FinishNowCount. The
// event goes out before the generator is told to finish, with an empty price.
void SkipGenerationWithAdModule::TrySkipNow() {
    if (!IsGenerationInProgress()) return;
    AGame::GlobalEventAggregator().Trigger(CurrencyGeneratorSkippedEvent{{_ownerBuilding.Get()}, {}});
    _generator->TryGenerateNow();
    SetSkipsUsed(SkipsUsed() + 1);
}

CurrencyAmount SkipGenerationWithCurrencyModule::FinishNowForCurrencyAmount() const {
    // A span of zero or less gives a price of 0 and also avoids dividing by zero.
    if (!IsGenerationInProgress() || _TimePerOneCurrency <= TimeSpan()) return {_FinishNowCurrencyDefinition, 0};
    const auto units = static_cast<float>(_generator->RemainingGenerationTime() / _TimePerOneCurrency);
    // Rounded up, so a started span costs a full unit: at 30 minutes per unit, 45 minutes left are
    // 1.5 spans and cost 2.
    return {_FinishNowCurrencyDefinition, static_cast<double>(Math::CeilToInt(units))};
}

void SkipGenerationWithCurrencyModule::TrySkipNow() {
    // The limit holds here: the price is paid only for a skip that is still allowed.
    if (!IsSkipAvailable()) return;
    const auto currencies = AGame::Service<ICurrencyManager>();
    if (!currencies) return;
    // Worked out once, so the event reports exactly what was charged even though the remaining
    // time keeps falling. If the spend fails, nothing has changed yet.
    const CurrencyAmount price = FinishNowForCurrencyAmount();
    if (!currencies->TrySpendCurrency(price, DirtyFlag::OnEndOfFrame)) return;
    AGame::GlobalEventAggregator().Trigger(CurrencyGeneratorSkippedEvent{{_ownerBuilding.Get()}, price});
    _generator->TryGenerateNow();
    SetSkipsUsed(SkipsUsed() + 1);
}

}  // namespace Entities
