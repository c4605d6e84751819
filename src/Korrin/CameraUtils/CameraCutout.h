#pragma once

#include "Engine/Math/Rect.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Camera;
}

namespace Korrin {

/// Has the camera on its object draw a part of its view into a part of the screen.
class CameraCutout final : public Component {
    REFLECTED(CameraCutout);

public:
    /// Every cutout starts from the camera as it is now. The first snapshot is taken on waking.
    void TakeSettingsSnapshot();
    void Apply();
    void RestoreSettingsSnapshot();

    bool AutoUpdate = false;
    Rect CameraCutoutRect{0, 0, 1, 1};    ///< What is shown, in viewport units.
    Rect ViewportCutoutRect{0, 0, 1, 1};  ///< Where it is shown.

private:
    void OnWake() override { TakeSettingsSnapshot(); }
    void OnFrameUpdate() override;
    Weak<Camera> GetCamera() const;

    float _orthographicSize = 0;
    float _aspectRatio = 0;
    float _fieldOfView = 0;
    float _keepWidthOfAspect = 0;
    Vector3 _position;
    Quaternion _rotation;
};

}  // namespace Korrin
