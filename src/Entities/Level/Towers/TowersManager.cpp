#include "Entities/Level/Towers/TowersManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/RedadFactory.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Entities {

REFLECT(TowersManager, Component) {}

void TowersManager::Initialize(LevelSceneHandler& scene) {
    _grid = scene.GetGridController();
    _factory = scene.GetRedadFactory();
    _stateController = scene.StateController();
    _grid->CellContentChanged.AddListener(this, &TowersManager::WatchTiers);
    WatchTiers();
}

void TowersManager::Terminate() {
    if (_grid) _grid->CellContentChanged.RemoveListener(this, &TowersManager::WatchTiers);
    for (const Weak<RedadInstance>& instance : std::exchange(_watched, {})) {
        if (instance) instance->SignalTierChanged.RemoveListener(this, &TowersManager::OnRedadTierChanged);
    }
}

RedadController* TowersManager::TrySpawnRedad(ARedadDefinition<>& definition) {
    CellController* cell = _grid->TryGetFreeCell();
    if (!cell) {
        Debug::LogError("No free cell available", this);
        return nullptr;
    }
    const Ref<RedadInstance> instance = definition.CreateInstance();
    instance->SetTemplateVisualID(cell->RedadVisualID());
    return TryInstantiateRedadController(*instance, *cell);
}

RedadController* TowersManager::TryInstantiateRedadController(RedadInstance& instance, CellController& cell) {
    RedadController* controller = _factory->CreateRedadController(instance);
    if (!controller) return nullptr;
    if (!_grid->TryPlaceRedad(*controller, cell)) {
        Debug::LogErrorFormat(this, "Could not place redad '{}'", instance.Definition()->UniqueID());
        _factory->DestroyRedadController(*controller);
        return nullptr;
    }
    if (_stateController && _stateController->CurrentStateType() == LevelStateType::Battle)
        controller->EnableBehaviour();
    return controller;
}

void TowersManager::WatchTiers() {
    for (const RedadController* tower : _grid->CurrentTowers()) {
        const Weak<RedadInstance> instance = &tower->GetRedadInstance();
        if (std::ranges::find(_watched, instance) != _watched.end()) continue;
        _watched.push_back(instance);
        instance->SignalTierChanged.AddListener(this, &TowersManager::OnRedadTierChanged);
    }
}

void TowersManager::OnRedadTierChanged() {
    for (const Weak<CellController>& cell : _grid->CellControllers()) {
        RedadController* old = cell->OccupiedRedad();
        if (!old || old->BuiltForTier() == old->GetRedadInstance().Tier()) continue;
        cell->SetOccupiedRedad(nullptr);
        _factory->DestroyRedadController(*old);
        TryInstantiateRedadController(old->GetRedadInstance(), *cell);
    }
}

}  // namespace Entities
