/*
 * Hands out each building's save node, keyed by save id, and unregisters the nodes when the save
 * is disposed of.
 */
#include "Entities/Base/MapBuildingData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"

namespace Entities {

REFLECT(ABuildingDataModule, APersistentSaveNode) {}

REFLECT(MainBuildingData, APersistentSaveNode) {
    FIELD(_dataModules).Json("dataModules");
}

REFLECT(MapBuildingData, APersistentSaveRoot) {
    type.JsonName("MapBuildingData");
    FIELD(_buildings).Json("Buildings");
}

REFLECT(MapBuildingVariable, APersistentTreeVariable) {}

MainBuildingData& MapBuildingData::GetOrCreateData(const BuildingDefinition& building) {
    // An unknown id gets an empty entry here, which the reference then fills in place.
    Ref<MainBuildingData>& data = _buildings[building.SaveID()];
    if (!data) {
        RegisterNode(data = New<MainBuildingData>());
        // Just a new entry marks the save as changed; finding an existing one does not.
        SetDirty(DirtyFlag::OnEndOfFrame);
    }
    return *data;
}

void MapBuildingData::Dispose() {
    UnregisterNodes(_buildings.Values());
    APersistentSaveRoot::Dispose();
}

}  // namespace Entities
