#pragma once

#include "Engine/Math/Rect.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Camera;
}

namespace Korrin::inline CameraUtils {

/// Has the camera on its object draw a part of its view into a part of the screen.
class CameraCutout final : public Component {
    REFLECTED(CameraCutout);

public:
    /// Every cutout starts from the camera as it is now. The first snapshot is taken on waking.
    void TakeSettingsSnapshot();
    void Apply();
    void RestoreSettingsSnapshot();

    /// The snapshot: the camera as it was before any cutout.
    float OrthographicSize = 0;
    float AspectRatio = 0;  ///< Width over height.
    float FieldOfView = 0;  ///< Vertical, in degrees.
    Vector3 Position;
    Quaternion Rotation;

    bool AutoUpdate = false;
    Rect CameraCutoutRect{0, 0, 1, 1};    ///< What is shown, in viewport units.
    Rect ViewportCutoutRect{0, 0, 1, 1};  ///< Where it is shown.

private:
    void OnWake() override { TakeSettingsSnapshot(); }
    void OnFrameUpdate() override;
    /// Found on first use, and kept.
    Camera& GetCamera();

    Weak<Camera> _camera;
    float _keepWidthOfAspect = 0;
    /// The aspect that the camera was held at, if any; without one it follows the shape of its picture again.
    std::optional<float> _fixedAspect;
};

}  // namespace Korrin::inline CameraUtils
