/*
 * Sets an orthographic camera's size from the wanted width and the aspect, again at each
 * resolution change and setter call, and can move the camera so that one height of the view stays
 * put.
 */
#include "Korrin/CameraUtils/OrthographicCameraKeepWidth.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"

namespace Korrin::inline CameraUtils {

REFLECT(OrthographicCameraKeepWidth, AResponsiveBehaviour) {
    FIELD(_OrthographicWidth);
    FIELD(_WidescreenAspectRatioThreshold);
    FIELD(_WidescreenMultiplier);
    FIELD(_LockYOffset);
    FIELD(_OffsetMode);
    FIELD(_YOffset);
    FIELD(_CameraRelativeYLock);
}

bool OrthographicCameraKeepWidth::IsScreenWidescreen() const {
    return Screen::Aspect() > _WidescreenAspectRatioThreshold;
}

void OrthographicCameraKeepWidth::OnWake() {
    _camera = GetComponent<Camera>();
}

void OrthographicCameraKeepWidth::UpdateCamera() {
    // Before waking there is no camera, so a setter only stores its value.
    if (!_camera) return;
    // The size is half the view's height: width 5 at aspect 0.5 needs height 10, so size 5.
    _camera->OrthographicSize = OrthographicWidth() / _camera->Aspect() * 0.5f;
    if (!_LockYOffset) return;
    Vector3 position = Owner().LocalPosition();
    // At size 5, LockBottom puts the centre 5 above _YOffset and LockTop 5 below.
    position.y = _YOffset - 2 * _camera->OrthographicSize * (HeldHeight() - 0.5f);
    Owner().SetLocalPosition(position);
}

float OrthographicCameraKeepWidth::HeldHeight() const {
    if (_OffsetMode == OffsetMode::LockBottom) return 0;
    if (_OffsetMode == OffsetMode::LockTop) return 1;
    if (_OffsetMode == OffsetMode::LockRelative) return _CameraRelativeYLock;
    throw std::out_of_range("There is no such OffsetMode");
}

}  // namespace Korrin::inline CameraUtils
