#pragma once

#include "Engine/Scene/Layers.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Cameras/GlobalCamera.h"

namespace Engine {
class Canvas;
}

namespace Korrin {

/// Follows the global camera from its first frame on.
class AGlobalCameraChangeListener : public Component {
    REFLECTED(AGlobalCameraChangeListener);

public:
    /// Once, on its first frame, when the service is there.
    virtual void Initialize(GlobalCamera& globalCamera) = 0;
    virtual void OnOverrideBaseCameraChanged(GlobalCamera& globalCamera, Camera* previousOverride) = 0;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// Keeps an overlay camera in the stack of whichever base camera is current.
class AOverlayRegistration : public AGlobalCameraChangeListener {
    REFLECTED(AOverlayRegistration);

public:
    void RegisterAsOverlayCamera(Camera& target) const;
    void UnregisterAsOverlayCamera(Camera& target) const;
    bool IsRegisterAsOverlayCamera(const Camera& target) const;
    virtual void UpdateRegistration(GlobalCamera& globalCamera);

    void Initialize(GlobalCamera& globalCamera) override;
    void OnOverrideBaseCameraChanged(GlobalCamera& globalCamera, Camera* previousOverride) override;

    bool RegisterInDefaultCamera = false;

protected:
    /// May be null.
    virtual Camera* OverlayCamera() const = 0;
};

/// For the camera on its object.
class GlobalCameraRegisterOverlay final : public AOverlayRegistration {
    REFLECTED(GlobalCameraRegisterOverlay);

public:
    void UpdateRegistration(GlobalCamera& globalCamera) override;
    /// On the override, if there is one, even when it is there already.
    void SetOverlayToGlobalCamera() const;

    bool DeactivateOnNoOverride = false;

private:
    void OnWake() override { _localCamera = GetComponent<Camera>(); }
    void OnDestroy() override;
    Camera* OverlayCamera() const override { return _localCamera.Get(); }

    Weak<Camera> _localCamera;
};

/// For the camera of the window manager on its object.
class WindowCamerasRegisterOverlay final : public AOverlayRegistration {
    REFLECTED(WindowCamerasRegisterOverlay);

public:
    // The window layer's cameras, which are the window manager's one main camera.
    void RegisterAsOverlayCameras(Camera& target) const { RegisterAsOverlayCamera(target); }
    void UnregisterAsOverlayCameras(Camera& target) const { UnregisterAsOverlayCamera(target); }
    /// On the active camera.
    void SetOverlayToGlobalCamera() const;

private:
    Camera* OverlayCamera() const override;
};

/// Keeps the canvas on its object on the active camera.
class GlobalCameraLinkToCanvas final : public Component {
    REFLECTED(GlobalCameraLinkToCanvas);

    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Apply();

    Weak<Canvas> _canvas;
};

/// Has the active camera draw some more layers while it is shown.
class GlobalCameraLayerBehaviour final : public AViewBehaviour {
    REFLECTED(GlobalCameraLayerBehaviour);

    void OnShow() override;
    void OnHide() override;

    LayerMask mask;
};

}  // namespace Korrin
