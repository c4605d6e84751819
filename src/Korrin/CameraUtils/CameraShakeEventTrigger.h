#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class CameraShake;
}

namespace Korrin::inline External::inline CameraShake {

/// Asks every camera that listens for one shake.
struct CameraShakeEvent {};

/// Sets off the CameraShake on its object at each CameraShakeEvent.
class CameraShakeEventTrigger final : public Component {
    REFLECTED(CameraShakeEventTrigger);

private:
    void OnWake() override;
    void OnDestroy() override { _cameraShake = nullptr; }
    void OnEnable() override;
    void OnDisable() override;
    void OnShake(const CameraShakeEvent&);

    Weak<Engine::CameraShake> _cameraShake;  ///< The one on its object, taken when it wakes.
};

}  // namespace Korrin::inline External::inline CameraShake
