#pragma once

#include "Engine/Rendering/CameraBrain.h"
#include "Engine/Rendering/VirtualCamera.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Components/AComponentViewBehaviour.h"

namespace Entities {
inline namespace ViewBehaviours {

/// Switches a camera rig's brain with the parent view, so that a hidden screen no longer moves its camera.
class CameraBrainViewBehaviour final : public AComponentEnablingViewBehaviour<CameraBrain> {
    REFLECTED(CameraBrainViewBehaviour);
};

/// Switches a virtual camera with the parent view: while the view is hidden, the brains pass it over.
class VirtualCameraViewBehaviour final : public AComponentEnablingViewBehaviour<VirtualCamera> {
    REFLECTED(VirtualCameraViewBehaviour);
};

}  // namespace ViewBehaviours
}  // namespace Entities
