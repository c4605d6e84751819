#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Base/BuildingModules.h"
#include "Entities/Base/MapBuildingData.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

/// A building of the base map, made of modules. Its unique id names the timers of its modules.
class BuildingDefinition final : public AAnalyticsDefinition {
    REFLECTED(BuildingDefinition);

public:
    using Modules = std::vector<Ref<ABuildingModule>>;

    const VisualPresetBundle& Visual() const { return _Visual; }
    const Modules& BuildingModules() const { return _BuildingModules; }
    /// Each module by its unique id, in list order.
    OrderedMap<std::string, Ref<ABuildingModule>> ModulesDictionary() const;
    /// Replaces the list with the map's values, in their order.
    void SetModulesDictionary(OrderedMap<std::string, Ref<ABuildingModule>> modules);

    /// Binds the building to its save and initialises its modules, each after those that it depends on.
    void Initialize(MainBuildingData& data);
    /// Terminates the modules in list order and lets go of the save.
    void Terminate();
    bool IsInitialized() const { return static_cast<bool>(_data); }

    /// Depth first: each module follows the modules of the exact types that it depends on. Ties keep the authored
    /// order, and the dependency that closes a cycle is passed over.
    Modules SortedModules() const;

    /// The first module that is a T, subclasses included; null when there is none.
    template <class T>
    T* TryGetBuildingModule() const {
        for (const Ref<ABuildingModule>& module : _BuildingModules) {
            if (auto* typed = Cast<T>(module.Get())) return typed;
        }
        return nullptr;
    }
    /// Every module of the building that is a T, in list order: modules, not buildings.
    template <class T>
    std::vector<T*> GetBuildingsOfType() const {
        std::vector<T*> modules;
        for (const Ref<ABuildingModule>& module : _BuildingModules) {
            if (auto* typed = Cast<T>(module.Get())) modules.push_back(typed);
        }
        return modules;
    }
    /// The building's data of that type, made on first use. Only while the building is initialised.
    template <class T>
    T& GetOrCreateDataModule();

    /// The key of what the building's level was bought with, in the wallet's ledger: a level is the building's own, so
    /// that one bought on two installs meanwhile is one level, paid once. Building it buys the first.
    std::string LevelLedgerKey(int level) const { return fmt::format("building:{}/{}", UniqueID(), level); }

    /// The building's own looks, then those of each module that adds some, in module order.
    std::vector<VisualPresetBundle> VisualPresets() const;

private:
    VisualPresetBundle _Visual;
    Modules _BuildingModules;

    Ref<MainBuildingData> _data;
};

/// Saves name buildings by id.
class BuildingTranslator final : public ADefinitionsTranslator<BuildingDefinition, BuildingTranslator> {
    REFLECTED(BuildingTranslator);
};

template <class T>
T* ABuildingModule::TryGetModule() const {
    return _ownerBuilding ? _ownerBuilding->TryGetBuildingModule<T>() : nullptr;
}

template <class T>
T& BuildingDefinition::GetOrCreateDataModule() {
    if (!_data) throw Exception(fmt::format("Building {} is not initialised.", UniqueID()));
    return _data->GetOrCreateDataModule<T>();
}

}  // namespace Entities
