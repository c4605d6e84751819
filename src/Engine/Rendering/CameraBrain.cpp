#include "Engine/Rendering/CameraBrain.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"

namespace Engine {

REFLECT(CameraBrain, Component) {}

VirtualCamera* CameraBrain::Choose(const Camera& camera) {
    VirtualCamera* chosen = nullptr;
    for (VirtualCamera* candidate : VirtualCamera::Live()) {
        if (!camera.CullingMask.Contains(candidate->Owner().Layer())) continue;
        // The list runs in the order of enabling, so a later equal takes over.
        if (!chosen || candidate->Priority >= chosen->Priority) chosen = candidate;
    }
    return chosen;
}

void CameraBrain::OnLateUpdate() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    _active = Choose(*camera);
    if (!_active) return;
    camera->Owner().SetPosition(_active->Owner().Position());
    camera->Owner().SetRotation(_active->Owner().Rotation());
    camera->FieldOfView = _active->FieldOfView;
    camera->OrthographicSize = _active->OrthographicSize;
}

}  // namespace Engine
