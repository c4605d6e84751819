#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

class BuildingDefinition;

/// The saved state of one module of a building. A building holds at most one of each type.
class ABuildingDataModule : public APersistentSaveNode {
    REFLECTED(ABuildingDataModule);

protected:
    ABuildingDataModule() = default;
};

/// The saved state of one building: its modules' data.
class MainBuildingData final : public APersistentSaveNode {
    REFLECTED(MainBuildingData);

public:
    const std::vector<Ref<ABuildingDataModule>>& DataModules() const { return _dataModules; }

    /// Made on first use. A new node is not marked: its module marks it when it first changes a value.
    template <class T>
    T& GetOrCreateDataModule() {
        for (const Ref<ABuildingDataModule>& module : _dataModules) {
            if (auto* typed = Cast<T>(module.Get())) return *typed;
        }
        Ref<T> created = New<T>();
        RegisterNode(created);
        _dataModules.push_back(created);
        return *created;
    }

    void OnRegistered() override {
        APersistentSaveNode::OnRegistered();
        RegisterNodes(_dataModules);
    }
    void OnUnregistered() override {
        APersistentSaveNode::OnUnregistered();
        UnregisterNodes(_dataModules);
    }

private:
    std::vector<Ref<ABuildingDataModule>> _dataModules;
};

/// The base map's save: each building's data by the building's id.
class MapBuildingData final : public APersistentSaveRoot {
    REFLECTED(MapBuildingData);

public:
    MainBuildingData& GetOrCreateData(const BuildingDefinition& building);
    const OrderedMap<std::string, Ref<MainBuildingData>>& Buildings() const { return _buildings; }

    void Initialize() override {
        APersistentSaveRoot::Initialize();
        RegisterNodes(_buildings.Values());
    }
    void WriteDefaults() override {
        APersistentSaveRoot::WriteDefaults();
        _buildings.clear();
    }
    void Dispose() override;

private:
    OrderedMap<std::string, Ref<MainBuildingData>> _buildings;
};

/// Where the base map is saved.
class MapBuildingVariable final : public APersistentTreeVariable<MapBuildingData> {
    REFLECTED(MapBuildingVariable);
};

}  // namespace Entities
