/*
 * Keeps a view tied to the run that is current while it is shown. OnShow listens for loaded levels
 * and takes up a run that is already there, and OnLevelLoaded swaps the old run for the new one
 * through the two hooks. Hiding only stops the listening: the link stays, so showing the view
 * again during the same run calls no hook.
 */
#include "Entities/Level/Views/ALevelViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(ALevelViewBehaviour, AViewBehaviour) {}

void ALevelViewBehaviour::LinkRunInstance(RunInstance* run) {
    _currentRunInstance = run;
    if (run) OnRunInstanceLinked(*run);
}

void ALevelViewBehaviour::UnlinkRunInstance() {
    // The hook runs before the pointer is cleared, so an override can still read
    // CurrentRunInstance.
    if (_currentRunInstance) OnRunInstanceWillUnlink(*_currentRunInstance);
    _currentRunInstance = nullptr;
}

void ALevelViewBehaviour::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _levelManager = AGame::Service<LevelManager>();
}

void ALevelViewBehaviour::OnShow() {
    AViewBehaviour::OnShow();
    // A view that is shown without a parent was never linked.
    if (!_levelManager) _levelManager = AGame::Service<LevelManager>();
    _levelManager->LevelLoadedSignal.AddListener(this, &ALevelViewBehaviour::OnLevelLoaded);
    if (_levelManager->CurrentRunInstance()) OnLevelLoaded();
}

void ALevelViewBehaviour::OnHide() {
    if (_levelManager) _levelManager->LevelLoadedSignal.RemoveListener(this, &ALevelViewBehaviour::OnLevelLoaded);
    AViewBehaviour::OnHide();
}

void ALevelViewBehaviour::OnLevelLoaded() {
    const Ref<RunInstance> run = _levelManager->CurrentRunInstance();
    if (run == _currentRunInstance) return;
    UnlinkRunInstance();
    LinkRunInstance(run.Get());
}

}  // namespace Entities
