/*
 * Turns game events into battle pass points: a listener subscribes in Initialize, works out an
 * amount in its handler and hands it to the inherited Dispatch. The run and floor listeners sit on
 * the global event aggregator, the currency listener on the currency manager's change signal.
 * Initialize removes the handler before adding it, so a second call does not pay twice for one
 * event. GetCopy carries over only the authored fields, so a copy hears nothing until its own
 * Initialize has run.
 */
#include "Entities/Seasonality/Challenge/ChallengePointsListeners.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/RunEvents.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/CurrencyPocket.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {

REFLECT(ChallengeRunStartedPointsListener, ABattlePassPointsListener) {
    FIELD(_PointsPerRun).Min(0);
}

REFLECT(ChallengeRunCompletedPointsListener, ABattlePassPointsListener) {
    FIELD(_PointsPerRun).Min(0);
    FIELD(_OnlyForMaxReached);
}

REFLECT(CurrencySpentPointsListener, ABattlePassPointsListener) {
    FIELD(_CurrencyDefinition).Required();
    FIELD(_CurrencyMultiplier);
}

Ref<ABattlePassPointsListener> ChallengeRunStartedPointsListener::GetCopy() const {
    const auto copy = New<ChallengeRunStartedPointsListener>();
    copy->_PointsPerRun = _PointsPerRun;
    return copy;
}

void ChallengeRunStartedPointsListener::Initialize() {
    ABattlePassPointsListener::Initialize();
    auto& events = AGame::GlobalEventAggregator();
    events.Unregister(this, &ChallengeRunStartedPointsListener::OnRunStarted);
    events.Register(this, &ChallengeRunStartedPointsListener::OnRunStarted);
}

void ChallengeRunStartedPointsListener::Terminate() {
    AGame::GlobalEventAggregator().Unregister(this, &ChallengeRunStartedPointsListener::OnRunStarted);
    ABattlePassPointsListener::Terminate();
}

void ChallengeRunStartedPointsListener::OnRunStarted(const ChallengeRunStartedEvent&) {
    Dispatch(_PointsPerRun);
}

// A field added to this class must be copied here too, or the copy keeps the initial value:
// without `_OnlyForMaxReached`, the copy of a listener for the highest floor would pay for the
// floors below it.
Ref<ABattlePassPointsListener> ChallengeRunCompletedPointsListener::GetCopy() const {
    const auto copy = New<ChallengeRunCompletedPointsListener>();
    copy->_PointsPerRun = _PointsPerRun;
    copy->_OnlyForMaxReached = _OnlyForMaxReached;
    return copy;
}

void ChallengeRunCompletedPointsListener::Initialize() {
    ABattlePassPointsListener::Initialize();
    auto& events = AGame::GlobalEventAggregator();
    events.Unregister(this, &ChallengeRunCompletedPointsListener::OnChallengeFloorCompleted);
    events.Register(this, &ChallengeRunCompletedPointsListener::OnChallengeFloorCompleted);
}

void ChallengeRunCompletedPointsListener::Terminate() {
    AGame::GlobalEventAggregator().Unregister(this, &ChallengeRunCompletedPointsListener::OnChallengeFloorCompleted);
    ABattlePassPointsListener::Terminate();
}

void ChallengeRunCompletedPointsListener::OnChallengeFloorCompleted(
    const GameplayEvents::ChallengeFloorCompletedEvent& evt) {
    // The two modes never pay for the same floor. With a maximum of 12, the default pays for
    // indices up to 11 and the other mode for 12 alone; an index above the event's maximum would
    // pay in neither.
    const bool pays =
        _OnlyForMaxReached ? evt.StageIndex == evt.MaxReachedStageIndex : evt.StageIndex < evt.MaxReachedStageIndex;
    if (pays) Dispatch(_PointsPerRun);
}

Ref<ABattlePassPointsListener> CurrencySpentPointsListener::GetCopy() const {
    const auto copy = New<CurrencySpentPointsListener>();
    copy->_CurrencyDefinition = _CurrencyDefinition;
    copy->_CurrencyMultiplier = _CurrencyMultiplier;
    return copy;
}

void CurrencySpentPointsListener::Initialize() {
    ABattlePassPointsListener::Initialize();
    // Without a currency manager nothing is subscribed, and the listener stays silent until
    // Initialize runs again with one present.
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>()) {
        currencies->SignalOnCurrencyChange().RemoveListener(this, &CurrencySpentPointsListener::OnCurrencySpent);
        currencies->SignalOnCurrencyChange().AddListener(this, &CurrencySpentPointsListener::OnCurrencySpent);
    }
}

void CurrencySpentPointsListener::Terminate() {
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>()) {
        currencies->SignalOnCurrencyChange().RemoveListener(this, &CurrencySpentPointsListener::OnCurrencySpent);
    }
    ABattlePassPointsListener::Terminate();
}

void CurrencySpentPointsListener::PopulateDependencies(TypeSet& dependencies) const {
    ABattlePassPointsListener::PopulateDependencies(dependencies);
    dependencies.Add<ICurrencyManager>();
}

void CurrencySpentPointsListener::OnCurrencySpent(CurrencyPocket& pocket, CurrencyChange change) {
    if (pocket.Definition() != _CurrencyDefinition || change.GetCompareToZero() >= 0) return;
    // The change is negative here, so the sign is turned. At a rate of 0.25, a change of -10 gives
    // 2.5 and pays 2, and -30 gives 7.5 and pays 8. Each change is rounded by itself: two of -2
    // pay 0 each, where one of -4 pays 1.
    const int spent = -change.GetAsCurrencyAmount(_CurrencyDefinition).Value();
    // In single precision, as the rate is authored, and then halves to even.
    Dispatch(Math::RoundToInt(Math::Round(static_cast<float>(spent) * _CurrencyMultiplier)));
}

}  // namespace Entities
