/*
 * Orders a building's modules for start-up and converts the module list to and from its keyed JSON
 * form. Initialize stores the save before the first module runs, because GetOrCreateDataModule
 * throws without it, and then follows SortedModules. Terminate walks the authored list instead and
 * drops the save after the last module has finished.
 */
#include "Entities/Base/BuildingDefinition.h"

#include <unordered_set>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Json/KeyedConverters.h"

namespace Entities {

REFLECT(ABuildingModule, Object) {}

REFLECT(BuildingDefinition, AAnalyticsDefinition) {
    FIELD(_Visual);
    FIELD(_BuildingModules);
    DictionaryConverter<std::string, Ref<ABuildingModule>>::Property(
        type, "modules", &BuildingDefinition::ModulesDictionary, &BuildingDefinition::SetModulesDictionary);
}

REFLECT(BuildingTranslator, ADefinitionsTranslator) {}

OrderedMap<std::string, Ref<ABuildingModule>> BuildingDefinition::ModulesDictionary() const {
    OrderedMap<std::string, Ref<ABuildingModule>> modules;
    for (const Ref<ABuildingModule>& module : _BuildingModules) {
        // Empty slots are left out, and of two modules with the same id the later one takes the
        // key.
        if (module) modules[module->UniqueID()] = module;
    }
    return modules;
}

void BuildingDefinition::SetModulesDictionary(OrderedMap<std::string, Ref<ABuildingModule>> modules) {
    _BuildingModules = modules.Values();
}

void BuildingDefinition::Initialize(MainBuildingData& data) {
    _data = &data;
    for (const Ref<ABuildingModule>& module : SortedModules()) module->Initialize(*this);
}

void BuildingDefinition::Terminate() {
    for (const Ref<ABuildingModule>& module : _BuildingModules) {
        if (module) module->Terminate();
    }
    _data = nullptr;
}

BuildingDefinition::Modules BuildingDefinition::SortedModules() const {
    Modules sorted;
    std::unordered_set<const ABuildingModule*> visited;
    const auto findExact = [this](std::type_index type) -> ABuildingModule* {
        for (const Ref<ABuildingModule>& module : _BuildingModules) {
            if (!module) continue;
            const ABuildingModule& candidate = *module;
            // typeid on a reference gives the run-time type, so a subclass of the wanted type does
            // not match here, unlike in TryGetBuildingModule.
            if (std::type_index(typeid(candidate)) == type) return module.Get();
        }
        return nullptr;
    };
    // The lambda gets itself as a parameter because it cannot name itself in its own body.
    const auto visit = [&](const auto& self, ABuildingModule& module) -> void {
        // Marking on entry, before the dependencies, is what ends a cycle. If A and B need each
        // other and A comes first, B finds A already visited and is appended, giving B, A.
        if (!visited.insert(&module).second) return;
        ModuleTypes dependencies;
        if (const auto* provider = Cast<IModuleDependencyProvider>(&module)) {
            std::ranges::copy(provider->GetDependencies(), std::back_inserter(dependencies));
        }
        if (const auto* provider = Cast<IModuleOptionalDependencyProvider>(&module)) {
            std::ranges::copy(provider->GetOptionalDependencies(), std::back_inserter(dependencies));
        }
        for (const std::type_index type : dependencies) {
            if (ABuildingModule* dependency = findExact(type)) self(self, *dependency);
        }
        sorted.emplace_back(&module);
    };
    for (const Ref<ABuildingModule>& module : _BuildingModules) {
        if (module) visit(visit, *module);
    }
    return sorted;
}

std::vector<VisualPresetBundle> BuildingDefinition::VisualPresets() const {
    // The building's own look goes in first, so the result is never empty.
    std::vector<VisualPresetBundle> bundles{_Visual};
    for (const Ref<ABuildingModule>& module : _BuildingModules) {
        if (const auto* provider = Cast<IVisualBundleProviderModule>(module.Get())) {
            bundles.push_back(provider->GetVisualPresetBundle());
        }
    }
    return bundles;
}

}  // namespace Entities
