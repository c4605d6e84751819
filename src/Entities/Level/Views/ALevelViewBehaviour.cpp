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
    if (_currentRunInstance) OnRunInstanceWillUnlink(*_currentRunInstance);
    _currentRunInstance = nullptr;
}

void ALevelViewBehaviour::OnShow() {
    const auto levels = AGame::Service<LevelManager>();
    levels->LevelLoadedSignal.AddListener(this, &ALevelViewBehaviour::OnLevelLoaded);
    if (levels->CurrentRunInstance()) OnLevelLoaded();
}

void ALevelViewBehaviour::OnHide() {
    if (const auto levels = AGame::Service<LevelManager>()) {
        levels->LevelLoadedSignal.RemoveListener(this, &ALevelViewBehaviour::OnLevelLoaded);
    }
}

void ALevelViewBehaviour::OnLevelLoaded() {
    const Ref<RunInstance> run = AGame::Service<LevelManager>()->CurrentRunInstance();
    if (run == _currentRunInstance) return;
    UnlinkRunInstance();
    LinkRunInstance(run.Get());
}

}  // namespace Entities
