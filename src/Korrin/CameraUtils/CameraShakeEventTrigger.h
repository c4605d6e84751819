#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Asks every camera that listens for one shake.
struct CameraShakeEvent {};

/// Sets off the CameraShake on its object at each CameraShakeEvent.
class CameraShakeEventTrigger final : public Component {
    REFLECTED(CameraShakeEventTrigger);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnShake(const CameraShakeEvent&);
};

}  // namespace Korrin
