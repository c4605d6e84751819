/*
 * Carries a building from locked to constructed and raises signals along the way. Initialize
 * resumes from the state held in the data module and subscribes to what can move it on: the unlock
 * requirement, currency changes and the construction timer. A fulfilled requirement leads to
 * UnlockBuilding, TryStartConstruction pays and starts the timer, and UpdateConstruction turns a
 * finished timer into the constructed state. RefreshNotification then works out again whether the
 * player could pay for the building. Terminate undoes the subscriptions and drops the data and the
 * timer.
 */
#include "Entities/Base/Modules/ConstructionModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/BuildingEvents.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Timer/TimerHandler.h"

namespace Entities {

REFLECT(ConstructionModuleData, ABuildingDataModule) {
    type.JsonName("ConstructionModuleData");
    // Stored by position: Locked 0, ReadyForConstruction 1, UnderConstruction 2, Constructed 3.
    // Reordering the enum or inserting a value in the middle would change what existing saves
    // mean.
    FIELD(_state).Json("state");
}

REFLECT(ConstructionModule, ABuildingModule) {
    FIELD(_UnlockRequirement).Json("unlockRequirement");
    FIELD(_AutoConstructionWhenUnlocked).Json("autoConstr");
    FIELD(_ConstructionCost).Json("constructionCost");
    FIELD(_ConstructionDuration).Json("constructionDuration");
}

void ConstructionModuleData::SetState(ConstructionState state) {
    if (_state == state) return;
    _state = state;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

std::string ConstructionModule::TimerId() const {
    return _timer ? _timer->TimerID() : std::string();
}

// Raises no signal itself. Callers dispatch once the new state is stored, so listeners that read
// CurrentState see the new value.
void ConstructionModule::SetState(ConstructionState state) {
    if (_data) _data->SetState(state);
}

void ConstructionModule::Initialize(BuildingDefinition& building) {
    ABuildingModule::Initialize(building);
    // Starting from off makes a building that is already affordable on load count as a change, so
    // NotificationStateChanged is raised for it.
    _notificationEnabled = false;
    _data = &building.GetOrCreateDataModule<ConstructionModuleData>();

    switch (_data->State()) {
        // A finished building gets no timer and no listeners, which is why Terminate has to cope
        // with a null _timer.
        case ConstructionState::Constructed: return;
        case ConstructionState::ReadyForConstruction:
            // With automatic construction, a save that was still waiting for the player is
            // completed here. OnUnlocked is not raised, because the building had already left the
            // locked state.
            if (!_AutoConstructionWhenUnlocked) break;
            SetState(ConstructionState::Constructed);
            OnConstructionCompleted.Dispatch();
            StateChanged.Dispatch();
            RefreshNotification();
            return;
        case ConstructionState::Locked:
            if (ConditionExtensions::TryEvaluate(_UnlockRequirement)) {
                UnlockBuilding();
            } else {
                // Only our own callback: the requirement may be shared.
                _UnlockRequirement->StartListening({this, &ConstructionModule::OnUnlockRequirementChanged});
                // Records that the callback is registered, so that it is removed once, and only if
                // it was added.
                _listeningForUnlock = true;
            }
            // Unlocked just now or still locked, the module needs the setup below: a manual build
            // depends on the currency listener and the timer.
            break;
        case ConstructionState::UnderConstruction: break;
    }

    if (!_AutoConstructionWhenUnlocked) {
        if (const auto currencies = AGame::Service<ICurrencyManager>()) {
            currencies->SignalOnCurrencyChange().AddListener(this, &ConstructionModule::OnCurrencyChanged);
            _listeningToCurrencies = true;
        }
    }
    _timer = New<TimerHandler>(building.UniqueID() + "_construction");
    _timer->Enable();
    _timer->SignalOnTimerStateChange.AddListener(this, &ConstructionModule::OnTimerState);
    // Called directly because the listener was attached after Enable: a construction whose timer
    // has already run out completes here without waiting for a signal.
    UpdateConstruction();
}

void ConstructionModule::Terminate() {
    ABuildingModule::Terminate();
    if (_timer) _timer->Dispose();
    _timer = nullptr;
    _data = nullptr;
    if (std::exchange(_listeningForUnlock, false)) {
        _UnlockRequirement->StopListening({this, &ConstructionModule::OnUnlockRequirementChanged});
    }
    if (std::exchange(_listeningToCurrencies, false)) {
        if (const auto currencies = AGame::Service<ICurrencyManager>()) {
            currencies->SignalOnCurrencyChange().RemoveListener(this, &ConstructionModule::OnCurrencyChanged);
        }
    }
    StateChanged.RemoveAllListeners();
    OnUnlocked.RemoveAllListeners();
    OnConstructionCompleted.RemoveAllListeners();
}

void ConstructionModule::OnUnlockRequirementChanged() {
    if (!ConditionExtensions::TryEvaluate(_UnlockRequirement)) return;
    // Listening stops before the unlock. Otherwise a later change of the requirement would call
    // UnlockBuilding on a building that is no longer locked and log an error.
    if (std::exchange(_listeningForUnlock, false)) {
        _UnlockRequirement->StopListening({this, &ConstructionModule::OnUnlockRequirementChanged});
    }
    UnlockBuilding();
}

void ConstructionModule::UnlockBuilding() {
    if (CurrentState() != ConstructionState::Locked) {
        const std::string id = _ownerBuilding ? _ownerBuilding->UniqueID() : std::string();
        return Debug::LogError("Trying to unlock already unlocked building " + id);
    }
    // Automatic construction passes over ReadyForConstruction and UnderConstruction, so neither
    // cost nor duration matters, and completion is announced before OnUnlocked.
    if (_AutoConstructionWhenUnlocked) {
        SetState(ConstructionState::Constructed);
        OnConstructionCompleted.Dispatch();
    } else {
        SetState(ConstructionState::ReadyForConstruction);
    }
    OnUnlocked.Dispatch();
    StateChanged.Dispatch();
    RefreshNotification();
}

void ConstructionModule::OnTimerState(TimerState) {
    UpdateConstruction();
}

void ConstructionModule::UpdateConstruction() {
    if (CurrentState() == ConstructionState::UnderConstruction) {
        // A timer that is missing from its save, or has run out, has nothing left to wait for.
        if (_timer && _timer->IsActive()) return RefreshNotification();
        SetState(ConstructionState::Constructed);
        OnConstructionCompleted.Dispatch();
        StateChanged.Dispatch();
    }
    RefreshNotification();
}

void ConstructionModule::RefreshNotification() {
    const auto currencies = AGame::Service<ICurrencyManager>();
    const bool enabled = CurrentState() == ConstructionState::ReadyForConstruction && currencies &&
                         currencies->HasEnoughCurrency(_ConstructionCost);
    SetIsNotificationEnabled(enabled);
}

void ConstructionModule::SetIsNotificationEnabled(bool enabled) {
    if (enabled == _notificationEnabled) return;
    _notificationEnabled = enabled;
    NotificationStateChanged.Dispatch();
}

void ConstructionModule::OnCurrencyChanged(CurrencyPocket& pocket, CurrencyChange) {
    // A change in a currency that is not part of the cost cannot alter the result, so it does not
    // trigger the full affordability check.
    const bool concerned = std::ranges::any_of(_ConstructionCost, [&](const CurrencyAmount& cost) {
        return cost.CurrencyDefinition() == pocket.Definition();
    });
    if (concerned) RefreshNotification();
}

bool ConstructionModule::TryStartConstruction(bool costEnabled) {
    if (!_ownerBuilding || !_data) return false;
    if (costEnabled) {
        const auto currencies = AGame::Service<ICurrencyManager>();
        // Building it is buying its first level.
        const LedgerKey level(currencies, _ownerBuilding->LevelLedgerKey(1));
        // A failed payment returns before the event, the timer and the state change, so the
        // building stays as it was.
        if (!currencies || !currencies->TrySpendCurrency(_ConstructionCost, DirtyFlag::OnEndOfFrame)) return false;
    }
    AGame::GlobalEventAggregator().Trigger(BuildingUpgradeStartedEvent{{_ownerBuilding.Get()}, 1, _ConstructionCost});
    // The timer starts before the state changes. UpdateConstruction takes UnderConstruction
    // without an active timer as finished, so in the opposite order a refresh between the two
    // steps would complete the building at once.
    if (_timer) _timer->StartTimer(TimeSpan(_ConstructionDuration));
    SetState(ConstructionState::UnderConstruction);
    StateChanged.Dispatch();
    RefreshNotification();
    return true;
}

}  // namespace Entities
