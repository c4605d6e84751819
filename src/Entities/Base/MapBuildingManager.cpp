/*
 * Runs the base map's life: it waits for the unlock requirement, binds the buildings to their
 * saves, and keeps the map's badge up to date. LoadRoutine unlocks at once when the requirement is
 * met, and otherwise leaves it to OnUnlockRequirementChanged. Both go through InitializeBuildings,
 * and OnDestroy undoes whatever was reached.
 */
#include "Entities/Base/MapBuildingManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingManagerAnalyticsModule.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Timer/ITimerManager.h"

namespace Entities {

REFLECT(MapBuildingConfig, EnhancedDataAsset) {
    FIELD(_UnlockRequirement).Json("unlockReq");
    FIELD(_NotificationHolder);
}

REFLECT(MapBuildingManager, ALoadableServiceManager) {
    FIELD(_DataVariable).Required();
    FIELD(_BuildingPresets);
    FIELD(_Config).Required();
}

MapBuildingData& MapBuildingManager::Data() const {
    return _DataVariable->Data();
}

// The buildings' announcements are reported by the analytics module beside the service, which it adds when missing.
void MapBuildingManager::OnWake() {
    ALoadableServiceManager::OnWake();
    Owner().GetOrAddComponent<BuildingManagerAnalyticsModule>();
}

void MapBuildingManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // Modules have timers and may be initialised inside LoadRoutine, hence this dependency.
    dependencies.Add<ITimerManager>();
}

Task<> MapBuildingManager::LoadRoutine(ProgressCallback) {
    _isUnlocked = false;
    const Ref<SharedRequirement>& requirement = _Config->UnlockRequirement();
    // A config without a requirement must evaluate as met, because the other branch dereferences
    // it.
    if (ConditionExtensions::TryEvaluate(requirement)) {
        InitializeBuildings();
        _isUnlocked = true;
    } else {
        // Only our own callback comes and goes: the requirement may be shared with other features.
        requirement->StartListening({this, &MapBuildingManager::OnUnlockRequirementChanged});
        _listeningForUnlock = true;
    }
    co_return;
}

void MapBuildingManager::OnUnlockRequirementChanged() {
    // The requirement may report several changes; the flag keeps the buildings from being
    // initialised twice.
    if (_isUnlocked || !ConditionExtensions::TryEvaluate(_Config->UnlockRequirement())) return;
    InitializeBuildings();
    // Set before the dispatch, so that listeners asking IsUnlocked get true and find the buildings
    // initialised.
    _isUnlocked = true;
    OnMapBuildingUnlockedSignal.Dispatch();
    // Clearing the flag keeps OnDestroy from stopping the same callback again.
    if (std::exchange(_listeningForUnlock, false)) {
        _Config->UnlockRequirement()->StopListening({this, &MapBuildingManager::OnUnlockRequirementChanged});
    }
}

void MapBuildingManager::InitializeBuildings() {
    // This registers the nodes that are already in the save, and GetOrCreateData registers those
    // it makes. In the other order a new node would be registered twice.
    Data().Initialize();
    for (const Ref<BuildingDefinition>& building : _BuildingPresets) {
        if (!building) {
            Debug::LogError("Found null building definition in MapBuildingManager.", this);
            continue;
        }
        building->Initialize(Data().GetOrCreateData(*building));
        for (INotificationProviderModule* provider : building->GetBuildingsOfType<INotificationProviderModule>()) {
            provider->NotificationStateChanged.AddListener(this, &MapBuildingManager::UpdateNotifications);
        }
    }
    // The listeners are added after each building's modules have started, so this one pass picks
    // up whatever changed during initialisation.
    UpdateNotifications();
}

void MapBuildingManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    if (std::exchange(_listeningForUnlock, false)) {
        _Config->UnlockRequirement()->StopListening({this, &MapBuildingManager::OnUnlockRequirementChanged});
    }
    for (const Ref<BuildingDefinition>& building : _BuildingPresets) {
        if (!building) continue;
        // Runs even when the map never unlocked, which is why modules must cope with Terminate
        // without Initialize.
        building->Terminate();
        for (INotificationProviderModule* provider : building->GetBuildingsOfType<INotificationProviderModule>()) {
            provider->NotificationStateChanged.RemoveListener(this, &MapBuildingManager::UpdateNotifications);
        }
    }
    // The save is initialised only on unlocking, so a map that stayed locked has nothing to
    // dispose of. It comes last because the buildings hold their data until they are terminated.
    if (_isUnlocked) Data().Dispose();
}

int MapBuildingManager::GetTotalBuildingLevel() const {
    int total = 0;
    for (const Ref<BuildingDefinition>& building : _BuildingPresets) {
        if (!building) continue;
        const auto* construction = building->TryGetBuildingModule<ConstructionModule>();
        // A building at level 3, a constructed one without an upgrading module and a locked one
        // give 3 + 1 + 0 = 4.
        if (!construction || construction->CurrentState() != ConstructionState::Constructed) continue;
        const auto* upgrading = building->TryGetBuildingModule<UpgradingModule>();
        total += upgrading ? upgrading->CurrentLevel() : 1;
    }
    return total;
}

void MapBuildingManager::UpdateNotifications() {
    const Ref<GlobalNotificationHolder>& holder = _Config->NotificationHolder();
    if (!holder) return;
    // Worked out afresh on each call, so the badge also goes off once the last module no longer
    // wants attention.
    bool enabled = false;
    for (const Ref<BuildingDefinition>& building : _BuildingPresets) {
        if (!building) continue;
        for (const INotificationProviderModule* provider :
             building->GetBuildingsOfType<INotificationProviderModule>()) {
            // One enabled module is enough, provided its mode is All or
            // OnlyGlobalNotificationHolder.
            enabled |= provider->IsNotificationEnabled() &&
                       provider->GetNotificationDisplayMode() != NotificationDisplayMode::OnlyBuilding;
        }
    }
    holder->SetOwnNotificationEnabled(enabled);
}

}  // namespace Entities
