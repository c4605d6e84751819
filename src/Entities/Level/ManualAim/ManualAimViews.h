#pragma once

#include "Entities/Prelude.h"

namespace Engine {
class LineRenderer;
}

namespace Korrin {
class AToggleableBehaviour;
}

namespace Entities {

class ManualAimInputDetection;
class RangedWeaponController;

/// Draws a weapon's line of fire while it is aimed by hand.
class ManualAimPreviewRenderer final : public Component {
    REFLECTED(ManualAimPreviewRenderer);

    void OnLateUpdate() override;

    Weak<RangedWeaponController> _RangedWeaponController;
    Weak<LineRenderer> _LineRenderer;
};

/// Follows the aim point, and shows for as long as the finger is down and a moment more, so that a tap is answered too.
class ManualAimReticle final : public Component {
    REFLECTED(ManualAimReticle);

    void OnWake() override;
    void OnFrameUpdate() override;
    void OnAimPointUpdated(Vector3 point);

    Weak<ManualAimInputDetection> _Input;
    Weak<AToggleableBehaviour> _VisibleToggle;
    float _LingerDuration = 0.3f;  ///< Seconds of real time.

    float _lingerLeft = 0;
};

}  // namespace Entities
