/*
 * Switches the game between its default base camera and an override, and tells listeners about the
 * change. GlobalCameraOverride sets its target when enabled and withdraws it when disabled.
 */
#include "Korrin/View/Cameras/GlobalCamera.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(GlobalCamera, AServiceManager) {
    FIELD(DefaultBaseCamera);
}

REFLECT(GlobalCameraOverride, Component) {
    FIELD(TargetCamera);
}

Camera* GlobalCamera::Current() {
    return AsCamera(AGame::TryGetService<GlobalCamera>().Get());
}

void GlobalCamera::SetOverrideBaseCamera(Camera* camera) {
    if (camera == OverrideBaseCamera()) return;
    if (DefaultBaseCamera) DefaultBaseCamera->SetEnabled(!camera);
    // The new override is stored before listeners run: going from A to B, they read B and receive
    // A.
    Camera* previous = std::exchange(_overrideBaseCamera, camera).Get();
    OnOverrideBaseCameraChanged(*this, previous);
}

void GlobalCameraOverride::OnEnable() {
    if (const auto service = AGame::TryGetService<GlobalCamera>()) service->SetOverrideBaseCamera(TargetCamera.Get());
}

void GlobalCameraOverride::OnDisable() {
    const auto service = AGame::TryGetService<GlobalCamera>();
    // If another component has since set its own camera, that override stays.
    if (service && service->OverrideBaseCamera() == TargetCamera.Get()) service->SetOverrideBaseCamera(nullptr);
}

}  // namespace Korrin
