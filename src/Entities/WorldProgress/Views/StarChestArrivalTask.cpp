/*
 * Runs the chest arrival tour of the first stage selector found in the scene, or returns an empty
 * task if there is none.
 */
#include "Entities/WorldProgress/Views/StarChestArrivalTask.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"
#include "Entities/WorldProgress/Views/StageSelectorController.h"

namespace Entities {

REFLECT(StarChestArrivalTask, AQueueableTask) {}

Task<> StarChestArrivalTask::Execute(CancellationToken) {
    const std::vector<StageSelectorController*> selectors = Scene::FindComponents<StageSelectorController>();
    return selectors.empty() ? Task<>() : selectors.front()->TryPlayChestArrivalAnimations();
}

}  // namespace Entities
