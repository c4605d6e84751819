/*
 * Answers whether a building or the whole base map has unlocked, and tells listeners when that
 * changes. Both requirements first wait for the MapBuildingManager service, then attach to an
 * unlock signal that is forwarded to DispatchStateChanged. UnregisterListeners undoes both steps:
 * the service callback and the signal.
 */
#include "Entities/Base/BuildingRequirements.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(BuildingUnlockedRequirement, ABoolRequirement) {
    type.JsonName("BuildingUnlockedRequirement");
    FIELD(_BuildingDefinition).Json("buildingDefinition").Required();
}

REFLECT(MapUnlockedRequirement, ABoolRequirement) {
    type.JsonName("MapUnlockedRequirement");
}

ConstructionModule* BuildingUnlockedRequirement::Construction() const {
    if (!_BuildingDefinition) return nullptr;
    auto* construction = _BuildingDefinition->TryGetBuildingModule<ConstructionModule>();
    if (!construction) {
        Log::Error("BuildingUnlockedRequirement: building {} has no ConstructionModule.",
                   _BuildingDefinition->UniqueID());
    }
    return construction;
}

bool BuildingUnlockedRequirement::GetValue() const {
    // Without the map service the answer is no, and the construction module is not consulted.
    if (!AGame::Service<MapBuildingManager>()) return false;
    const ConstructionModule* construction = Construction();
    // Every state other than Locked counts, so a building that is unlocked but not yet constructed
    // already meets this.
    return construction && construction->CurrentState() != ConstructionState::Locked;
}

void BuildingUnlockedRequirement::RegisterListeners() {
    AGame::AddOnServiceCallback<MapBuildingManager>({this, &BuildingUnlockedRequirement::OnMapReady});
}

void BuildingUnlockedRequirement::OnMapReady(Weak<MapBuildingManager>) {
    ConstructionModule* construction = Construction();
    if (!construction) return;
    // Remembered so that UnregisterListeners detaches from the very module that was attached to,
    // without another lookup.
    _listenedModule = construction;
    construction->OnUnlocked.AddListener(this, &ARequirement::DispatchStateChanged);
}

void BuildingUnlockedRequirement::UnregisterListeners() {
    AGame::RemoveOnServiceCallback<MapBuildingManager>({this, &BuildingUnlockedRequirement::OnMapReady});
    // The exchange clears the field, so a second call finds nothing to detach. The test also
    // covers a map that never became ready and a module that is already gone.
    if (const Weak<ConstructionModule> module = std::exchange(_listenedModule, nullptr)) {
        module->OnUnlocked.RemoveListener(this, &ARequirement::DispatchStateChanged);
    }
}

bool MapUnlockedRequirement::GetValue() const {
    const Weak<MapBuildingManager> map = AGame::Service<MapBuildingManager>();
    return map && map->IsUnlocked();
}

void MapUnlockedRequirement::RegisterListeners() {
    AGame::AddOnServiceCallback<MapBuildingManager>({this, &MapUnlockedRequirement::OnMapReady});
}

void MapUnlockedRequirement::OnMapReady(Weak<MapBuildingManager> map) {
    // A map that unlocks while loading does not dispatch its signal, so a listener added now would
    // wait in vain. The change is announced directly instead.
    if (map->IsUnlocked()) return DispatchStateChanged();
    map->OnMapBuildingUnlockedSignal.AddListener(this, &ARequirement::DispatchStateChanged);
}

void MapUnlockedRequirement::UnregisterListeners() {
    AGame::RemoveOnServiceCallback<MapBuildingManager>({this, &MapUnlockedRequirement::OnMapReady});
    // The service may have gone before this requirement, and its signal with it.
    if (const Weak<MapBuildingManager> map = AGame::Service<MapBuildingManager>()) {
        map->OnMapBuildingUnlockedSignal.RemoveListener(this, &ARequirement::DispatchStateChanged);
    }
}

}  // namespace Entities
