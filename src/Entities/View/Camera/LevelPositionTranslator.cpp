#include "Entities/View/Camera/LevelPositionTranslator.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(LevelPositionTranslator, CameraPositionTranslator) {}

void LevelPositionTranslator::OnWake() {
    CameraPositionTranslator::OnWake();
    if (AGame::IsServiceRegistered<LevelPositionTranslator>()) AGame::UnregisterService<LevelPositionTranslator>();
    AGame::RegisterService(this);
}

void LevelPositionTranslator::OnDestroy() {
    if (AGame::IsServiceRegisteredWith(this)) AGame::UnregisterService(this);
    CameraPositionTranslator::OnDestroy();
}

}  // namespace Entities
