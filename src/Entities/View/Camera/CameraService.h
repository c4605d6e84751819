#pragma once

#include "Entities/View/Camera/ASceneService.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Entities {

/// On the main camera of a scene: lets the game find it.
class CameraService final : public ASceneService<CameraService> {
    REFLECTED(CameraService);

public:
    Camera& GetCamera() const;

private:
    void OnWake() override;

    Weak<Camera> _camera;
};

/// Beside a CameraShake: lets the game shake the picture.
class CameraShakeController final : public ASceneService<CameraShakeController> {
    REFLECTED(CameraShakeController);

public:
    /// For that many seconds, at a multiple of the camera's own strength.
    void Shake(float duration, float scale = 1);
};

}  // namespace Entities
