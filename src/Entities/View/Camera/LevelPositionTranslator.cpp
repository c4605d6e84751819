/*
 * Registers the translator as a service on waking, in place of an earlier one, and withdraws it on
 * destruction.
 */
#include "Entities/View/Camera/LevelPositionTranslator.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/View/Camera/ASceneService.h"

namespace Entities {

REFLECT(LevelPositionTranslator, CameraPositionTranslator) {}

void LevelPositionTranslator::OnWake() {
    CameraPositionTranslator::OnWake();
    MakeWayForSceneService<LevelPositionTranslator>();
    AGame::RegisterService(this);
}

void LevelPositionTranslator::OnDestroy() {
    // A newer translator may have taken over by now, and its registration must stay.
    if (AGame::IsServiceRegisteredWith(this)) AGame::UnregisterService(this);
    CameraPositionTranslator::OnDestroy();
}

}  // namespace Entities
