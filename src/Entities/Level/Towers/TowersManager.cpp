/*
 * Spawns towers onto free cells and swaps their controllers when their tier changes. TrySpawnRedad
 * creates the instance and listens to its tier signal; both the first controller and each rebuilt
 * one then come from TryInstantiateRedadController. Initialize must run first, as it supplies the
 * grid and the factory. Terminate removes the listeners.
 */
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
}

void TowersManager::Terminate() {
    // The actions stay: a second call runs them again, which removes nothing twice.
    for (const std::function<void()>& action : _terminateActions) action();
}

RedadController* TowersManager::TrySpawnRedad(ARedadDefinition<>& definition) {
    CellController* cell = _grid->TryGetFreeCell();
    if (!cell) {
        Debug::LogError("No free cell available", this);
        return nullptr;
    }
    const Ref<RedadInstance> instance = definition.CreateInstance();
    // Set before the controller is made, since the visual ID takes part in choosing the template.
    instance->SetTemplateVisualID(cell->RedadVisualID());
    // Only a spawned tower is rebuilt when its tier rises; the hero and restored towers keep their controller.
    const Weak<RedadInstance> watched = instance.Get();
    // The callback is stored in the instance's own signal, so a Ref captured here would keep the
    // instance alive through itself. The weak pointer avoids that.
    const Signal<>::Callback rebuild(this, [this, watched] {
        if (watched) OnRedadTierChanged(*watched);
    });
    instance->SignalTierChanged.AddListener(rebuild);
    // Keeps a copy of the callback, since RemoveListener needs it, and skips instances that are
    // already gone.
    _terminateActions.emplace_back([watched, rebuild] {
        if (watched) watched->SignalTierChanged.RemoveListener(rebuild);
    });
    return TryInstantiateRedadController(*instance, *cell);
}

RedadController* TowersManager::TryInstantiateRedadController(RedadInstance& instance, CellController& cell) {
    RedadController* controller = _factory->CreateRedadController(instance);
    if (!controller) return nullptr;
    if (!_grid->TryPlaceRedad(*controller, cell)) {
        Debug::LogErrorFormat(this, "Could not place redad '{}'", instance.Definition()->UniqueID());
        // No cell holds this controller, so it would otherwise stay behind in the scene.
        _factory->DestroyRedadController(*controller);
        return nullptr;
    }
    // This covers rebuilt towers too: one whose tier rises in mid-battle goes on working with its
    // new controller.
    if (_stateController && _stateController->CurrentStateType() == LevelStateType::Battle)
        controller->EnableBehaviour();
    return controller;
}

void TowersManager::OnRedadTierChanged(RedadInstance& instance) {
    for (const Weak<CellController>& cell : _grid->CellControllers()) {
        RedadController* old = cell->OccupiedRedad();
        // Compared by address, so another tower of the same definition and tier is left alone.
        if (!old || &old->GetRedadInstance() != &instance) continue;
        // The cell lets go of the old controller before that is destroyed. If the new tier has no
        // template, the cell stays empty.
        cell->SetOccupiedRedad(nullptr);
        _factory->DestroyRedadController(*old);
        TryInstantiateRedadController(instance, *cell);
    }
}

}  // namespace Entities
