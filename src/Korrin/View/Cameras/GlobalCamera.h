#pragma once

#include "Korrin/Core/Services/AService.h"

namespace Engine {
class Camera;
}

namespace Korrin {

/// Knows the base camera through which the game is drawn: a scene's override, or else the default one.
class GlobalCamera final : public AServiceManager<GlobalCamera> {
    REFLECTED(GlobalCamera);

public:
    /// The active camera of the registered service; null without either.
    static Camera* Current();
    /// A global camera taken as a camera: its active one; null for none.
    static Camera* AsCamera(const GlobalCamera* globalCamera) {
        return globalCamera ? globalCamera->ActiveCamera() : nullptr;
    }

    Camera* ActiveCamera() const { return (_overrideBaseCamera ? _overrideBaseCamera : DefaultBaseCamera).Get(); }
    Camera* OverrideBaseCamera() const { return _overrideBaseCamera.Get(); }
    /// Switches the default camera off; null switches it on again.
    void SetOverrideBaseCamera(Camera* camera);

    Weak<Camera> DefaultBaseCamera;
    /// With the previous override, which may be null.
    ListenerList<GlobalCamera&, Camera*> OnOverrideBaseCameraChanged;

private:
    Weak<Camera> _overrideBaseCamera;
};

/// Makes a camera the override for as long as it is enabled.
class GlobalCameraOverride final : public Component {
    REFLECTED(GlobalCameraOverride);

public:
    Weak<Camera> TargetCamera;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Korrin
