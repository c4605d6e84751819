/*
 * Puts a scene's camera and its shake within reach as services, which ASceneService registers.
 */
#include "Entities/View/Camera/CameraService.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/CameraShake.h"

namespace Entities {

REFLECT(CameraService, ABaseService<>) {}
REFLECT(CameraShakeController, ABaseService<>) {}

void CameraService::OnWake() {
    // Found before the base class wakes, so that whatever this sets off can already use GetCamera.
    _camera = GetComponent<Camera>();
    ASceneService::OnWake();
}

Camera& CameraService::GetCamera() const {
    return *_camera;
}

void CameraShakeController::Shake(float duration, float scale) {
    Owner().GetOrAddComponent<Engine::CameraShake>().ShakeFor(duration, scale);
}

}  // namespace Entities
