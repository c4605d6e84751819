/*
 * Binds a state to its run and scene, releases both on termination, and forwards exit requests to
 * the listening controller.
 */
#include "Entities/Level/States/ALevelState.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"

namespace Entities {

REFLECT(ALevelState, Object) {
    FIELD(_StateID);
}

void ALevelState::Initialize(RunInstance& run, LevelSceneHandler& scene) {
    // Both pointers are set before the parameterless Initialize(), because an override may already
    // use them, as BattleLevelState's does through SetElapsedTime().
    _run = &run;
    _scene = &scene;
    Initialize();
}

void ALevelState::Terminate() {
    _run = nullptr;
    _scene = nullptr;
}

void ALevelState::RequestExit(LevelStateType nextState, bool immediate, const Ref<Object>&) {
    // The controller disconnects inside the call.
    if (StateExitRequestEvent.Listener.IsEmpty()) return Log::Error("StateExitRequestEvent is null");
    StateExitRequestEvent.Dispatch(nextState, immediate);
}

}  // namespace Entities
