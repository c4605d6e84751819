#pragma once

#include "Korrin/View/Responsive/AResponsiveBehaviour.h"

namespace Engine {
class Camera;
}

namespace Korrin::inline CameraUtils {

/// Which height of the view stays in place.
enum class OffsetMode : uint8_t { LockBottom, LockTop, LockRelative };

/// Has the orthographic camera on its object see the same width of the world on every screen. Each setter applies.
class OrthographicCameraKeepWidth final : public AResponsiveBehaviour {
    REFLECTED(OrthographicCameraKeepWidth);

public:
    bool IsScreenWidescreen() const;
    /// The width in use, which is more than the authored one on a wide screen.
    float OrthographicWidth() const { return _OrthographicWidth * (IsScreenWidescreen() ? _WidescreenMultiplier : 1); }
    float WidescreenMultiplier() const { return _WidescreenMultiplier; }
    bool LockYOffset() const { return _LockYOffset; }
    OffsetMode Mode() const { return _OffsetMode; }
    float YOffset() const { return _YOffset; }
    float CameraRelativeYLock() const { return _CameraRelativeYLock; }

    void SetOrthographicWidth(float width) { Set(_OrthographicWidth, width); }
    void SetWidescreenMultiplier(float multiplier) { Set(_WidescreenMultiplier, multiplier); }
    void SetLockYOffset(bool locked) { Set(_LockYOffset, locked); }
    void SetMode(OffsetMode mode) { Set(_OffsetMode, mode); }
    void SetYOffset(float offset) { Set(_YOffset, offset); }
    void SetCameraRelativeYLock(float height) { Set(_CameraRelativeYLock, height); }

    void UpdateCamera();

private:
    void OnWake() override;
    void OnDestroy() override { _camera = nullptr; }
    void OnResolutionChanged(Vector2Int) override { UpdateCamera(); }
    float HeldHeight() const;
    template <class T>
    void Set(T& field, T value) {
        field = value;
        UpdateCamera();
    }

    float _OrthographicWidth = 5;
    float _WidescreenAspectRatioThreshold = 1;
    float _WidescreenMultiplier = 1;
    bool _LockYOffset = false;
    OffsetMode _OffsetMode = OffsetMode::LockBottom;
    float _YOffset = 0;              ///< The local y at which the held height stays.
    float _CameraRelativeYLock = 0;  ///< For LockRelative: 0 is the bottom of the view and 1 its top.
    Weak<Camera> _camera;            ///< The one on its object, taken when it wakes.
};

}  // namespace Korrin::inline CameraUtils
