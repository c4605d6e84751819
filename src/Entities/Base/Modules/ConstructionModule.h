#pragma once

#include "Entities/Base/BuildingModules.h"
#include "Entities/Base/MapBuildingData.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Korrin {
class CurrencyPocket;
struct CurrencyChange;
class IRequirement;
class TimerHandler;
enum class TimerState;
}  // namespace Korrin

namespace Entities {

/// Saved as its number.
enum class ConstructionState { Locked, ReadyForConstruction, UnderConstruction, Constructed };

/// Where a building's construction stands.
class ConstructionModuleData final : public ABuildingDataModule {
    REFLECTED(ConstructionModuleData);

public:
    ConstructionState State() const { return _state; }
    void SetState(ConstructionState state);

private:
    ConstructionState _state = ConstructionState::Locked;
};

/// Whether a building exists yet. It unlocks by its requirement, then the player pays and waits out the construction
/// timer; with automatic construction it stands the moment it unlocks.
class ConstructionModule final : public ABuildingModule, public INotificationProviderModule {
    REFLECTED(ConstructionModule);

public:
    std::string UniqueID() const override { return "ConstructionModule"; }
    float DisplayOrder() const override { return -100; }
    void Initialize(BuildingDefinition& building) override;
    void Terminate() override;

    NotificationDisplayMode GetNotificationDisplayMode() const override {
        return NotificationDisplayMode::OnlyGlobalNotificationHolder;
    }
    /// Ready for construction, and every part of the cost can be paid.
    bool IsNotificationEnabled() const override { return _notificationEnabled; }
    /// Tells NotificationStateChanged when it changes.
    void SetIsNotificationEnabled(bool enabled);

    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    const std::vector<CurrencyAmount>& ConstructionCost() const { return _ConstructionCost; }
    TimeSpan ConstructionDuration() const { return _ConstructionDuration; }
    /// Locked while there is no data.
    ConstructionState CurrentState() const { return _data ? _data->State() : ConstructionState::Locked; }
    /// Empty while there is no timer handler.
    std::string TimerId() const;

    /// Pays (with `costEnabled`) and starts the timer. The caller checks that the building is ready for it.
    bool TryStartConstruction(bool costEnabled);

    Signal<> OnUnlocked;
    Signal<> StateChanged;
    Signal<> OnConstructionCompleted;

private:
    void UnlockBuilding();
    void OnUnlockRequirementChanged();
    void UpdateConstruction();
    void OnTimerState(TimerState state);
    void RefreshNotification();
    void OnCurrencyChanged(CurrencyPocket& pocket, CurrencyChange change);
    void SetState(ConstructionState state);

    Ref<IRequirement> _UnlockRequirement;  ///< None: unlocked at once.
    bool _AutoConstructionWhenUnlocked = false;
    std::vector<CurrencyAmount> _ConstructionCost;
    UTimeSpan _ConstructionDuration;

    Ref<ConstructionModuleData> _data;
    Ref<TimerHandler> _timer;
    bool _notificationEnabled = false;
    bool _listeningForUnlock = false;
    bool _listeningToCurrencies = false;
};

}  // namespace Entities
