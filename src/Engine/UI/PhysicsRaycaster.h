#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

/// Beside a camera, lets the colliders that it sees receive pointer events.
class PhysicsRaycaster final : public Component {
    REFLECTED(PhysicsRaycaster);

public:
    /// Adds what every enabled raycaster finds under that point: the topmost camera first, then the nearest collider.
    static void RaycastAll(Vector2 screenPosition, std::vector<PointerHit>& hits);

private:
    LayerMask _EventMask = LayerMask::Everything();
};

}  // namespace Engine
