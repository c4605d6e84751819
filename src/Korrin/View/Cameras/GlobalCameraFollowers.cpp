/*
 * Keeps overlay cameras, canvases and culling masks in step with the global camera. The overlay
 * classes and the canvas link subscribe to override changes on their first frame, apply the
 * current state at once, and unsubscribe when destroyed. Overlay registration then moves a camera
 * from the stack of the previous override to that of the new one. The layer view does not
 * subscribe; it acts on the current camera when it is shown or hidden.
 */
#include "Korrin/View/Cameras/GlobalCameraFollowers.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(AGlobalCameraChangeListener, Component) {}

REFLECT(AOverlayRegistration, AGlobalCameraChangeListener) {
    FIELD(RegisterInDefaultCamera);
}

REFLECT(GlobalCameraRegisterOverlay, AOverlayRegistration) {
    FIELD(DeactivateOnNoOverride);
}

REFLECT(WindowCamerasRegisterOverlay, AOverlayRegistration) {}
REFLECT(GlobalCameraLinkToCanvas, Component) {}

REFLECT(GlobalCameraLayerBehaviour, AViewBehaviour) {
    FIELD(mask).Alias("_Mask");
}

void AGlobalCameraChangeListener::OnFirstFrame() {
    const Weak<GlobalCamera> service = AGame::TryGetService<GlobalCamera>();
    if (!service) return Debug::LogErrorFormat(this, "[{}] GlobalCamera service not found!", TypeName());
    service->OnOverrideBaseCameraChanged.Add({this, &AGlobalCameraChangeListener::OnOverrideBaseCameraChanged});
    // An override set before this subscription sent no event here, so the present state has to be
    // applied by hand.
    Initialize(*service);
}

void AGlobalCameraChangeListener::OnDestroy() {
    if (const Weak<GlobalCamera> service = AGame::TryGetService<GlobalCamera>()) {
        service->OnOverrideBaseCameraChanged.Remove({this, &AGlobalCameraChangeListener::OnOverrideBaseCameraChanged});
    }
}

void AOverlayRegistration::RegisterAsOverlayCamera(Camera& target) const {
    // The check keeps repeated calls from adding a second entry, so Initialize and later updates
    // may name the same camera.
    if (OverlayCamera() && !IsRegisterAsOverlayCamera(target)) target.Stack.emplace_back(OverlayCamera());
}

void AOverlayRegistration::UnregisterAsOverlayCamera(Camera& target) const {
    std::erase(target.Stack, OverlayCamera());
}

bool AOverlayRegistration::IsRegisterAsOverlayCamera(const Camera& target) const {
    return std::find(target.Stack.begin(), target.Stack.end(), OverlayCamera()) != target.Stack.end();
}

void AOverlayRegistration::Initialize(GlobalCamera& globalCamera) {
    // The default camera gets its entry only here. Override changes leave it alone, so it is still
    // in place when the default camera takes over again.
    if (RegisterInDefaultCamera && globalCamera.DefaultBaseCamera)
        RegisterAsOverlayCamera(*globalCamera.DefaultBaseCamera);
    UpdateRegistration(globalCamera);
}

void AOverlayRegistration::OnOverrideBaseCameraChanged(GlobalCamera& globalCamera, Camera* previousOverride) {
    // Going from override A to B takes the overlay out of A's stack, then adds it to B's. A null
    // previous override means there is no such stack to leave.
    if (previousOverride) UnregisterAsOverlayCamera(*previousOverride);
    UpdateRegistration(globalCamera);
}

void AOverlayRegistration::UpdateRegistration(GlobalCamera& globalCamera) {
    if (Camera* base = globalCamera.OverrideBaseCamera()) RegisterAsOverlayCamera(*base);
}

void GlobalCameraRegisterOverlay::UpdateRegistration(GlobalCamera& globalCamera) {
    AOverlayRegistration::UpdateRegistration(globalCamera);
    // With DeactivateOnNoOverride set and RegisterInDefaultCamera off, the overlay camera is
    // enabled only while an override exists. With both set it stays enabled either way.
    if (DeactivateOnNoOverride && OverlayCamera())
        OverlayCamera()->SetEnabled(RegisterInDefaultCamera || globalCamera.OverrideBaseCamera());
}

// Appends without asking whether the camera is already there: a caller that places it by hand means it. One
// unregistering takes every entry out again.
void GlobalCameraRegisterOverlay::SetOverlayToGlobalCamera() const {
    const Weak<GlobalCamera> service = AGame::TryGetService<GlobalCamera>();
    if (service && service->OverrideBaseCamera() && OverlayCamera())
        service->OverrideBaseCamera()->Stack.emplace_back(OverlayCamera());
}

void GlobalCameraRegisterOverlay::OnDestroy() {
    AOverlayRegistration::OnDestroy();
    _localCamera = nullptr;
}

Camera* WindowCamerasRegisterOverlay::OverlayCamera() const {
    // Looked up on each call, so registration uses the main camera that the window manager has at
    // that moment.
    const auto* windows = GetComponent<WindowManager>();
    return windows ? windows->MainCamera() : nullptr;
}

void WindowCamerasRegisterOverlay::SetOverlayToGlobalCamera() const {
    // Current falls back to the default camera, so this can register there even when
    // RegisterInDefaultCamera is off.
    if (Camera* base = GlobalCamera::Current()) RegisterAsOverlayCameras(*base);
}

void GlobalCameraLinkToCanvas::OnWake() {
    _canvas = GetComponent<Canvas>();
}

void GlobalCameraLinkToCanvas::OnFirstFrame() {
    const Weak<GlobalCamera> service = AGame::TryGetService<GlobalCamera>();
    if (!service) return;
    service->OnOverrideBaseCameraChanged.AddUnique({this, &GlobalCameraLinkToCanvas::Apply});
    // The listener reports only later changes, so the canvas gets its first camera here.
    Apply();
}

void GlobalCameraLinkToCanvas::OnDestroy() {
    if (const Weak<GlobalCamera> service = AGame::TryGetService<GlobalCamera>()) {
        service->OnOverrideBaseCameraChanged.Remove({this, &GlobalCameraLinkToCanvas::Apply});
    }
    _canvas = nullptr;
}

void GlobalCameraLinkToCanvas::Apply() {
    // Without an active camera, the canvas is given null.
    if (_canvas) _canvas->SetWorldCamera(GlobalCamera::Current());
}

void GlobalCameraLayerBehaviour::OnShow() {
    // Adds the mask's layers to those already drawn: culling mask 0001 with mask 0110 becomes
    // 0111, and OnHide brings it back to 0001.
    if (Camera* camera = GlobalCamera::Current()) camera->CullingMask = camera->CullingMask | mask;
}

void GlobalCameraLayerBehaviour::OnHide() {
    if (Camera* camera = GlobalCamera::Current()) camera->CullingMask = camera->CullingMask & ~mask;
}

}  // namespace Korrin
