/*
 * Keeps a list of the enabled virtual cameras, which OnEnable extends and OnDisable shortens.
 */
#include "Engine/Rendering/VirtualCamera.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(VirtualCamera, Component) {
    FIELD(Priority);
    FIELD(FieldOfView).Min(1).Max(179);
    FIELD(OrthographicSize).Min(0);
}

namespace {
EngineLocal<std::vector<VirtualCamera*>> liveCameras;
}

std::span<VirtualCamera* const> VirtualCamera::Live() {
    // The span views the list itself, so enabling a camera may invalidate a span already held.
    return *liveCameras;
}

void VirtualCamera::OnEnable() {
    liveCameras->push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(*liveCameras, this);
}

}  // namespace Engine
