#pragma once

#include "Engine/Scene/Component.h"

namespace Engine {

/// Shakes the picture of the camera on its object. The object stays where it is, so aiming is not disturbed.
class CameraShake final : public Component {
    REFLECTED(CameraShake);

public:
    /// A shake under way is not weakened.
    void Shake(float scale = 1);
    /// The same for that many unscaled seconds.
    void ShakeFor(float seconds, float scale = 1);
    bool IsShaking() const { return _remaining > 0; }

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    float Amplitude() const;
    void MoveView() const;

    float _Strength = 0.15f;  ///< In world units.
    float _Duration = 0.3f;   ///< In unscaled seconds.
    float _Frequency = 18;

    float _scale = 0;
    float _length = 0;
    float _remaining = 0;
};

}  // namespace Engine
