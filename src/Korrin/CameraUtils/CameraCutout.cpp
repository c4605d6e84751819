/*
 * Narrows a camera to part of its view by changing its lens, aspect, viewport and position. Apply
 * works out size, aspect and position from the snapshot, not from the camera's present values, so
 * it can run every frame without the cuts adding up. A snapshot taken while a cut is in force
 * would make the cut view the new starting point.
 */
#include "Korrin/CameraUtils/CameraCutout.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"

namespace Korrin::inline CameraUtils {

REFLECT(CameraCutout, Component) {
    FIELD(OrthographicSize);
    FIELD(AspectRatio);
    FIELD(FieldOfView);
    FIELD(Position);
    FIELD(Rotation);
    FIELD(AutoUpdate);
    FIELD(CameraCutoutRect);
    FIELD(ViewportCutoutRect);
}

namespace {

/// How far the camera moves along one axis, in halves of its view.
float Shift(float start, float length, bool viewportAtFarEdge) {
    // A full cut, with start 0 and length 1, gives no shift either way.
    return viewportAtFarEdge ? -(2 * start + 1 - length) : start;
}

}  // namespace

// Looks again whenever the reference is empty, and throws if there is no camera, so callers need
// no null check.
Camera& CameraCutout::GetCamera() {
    if (!_camera) _camera = GetComponent<Camera>();
    if (!_camera) throw Exception("A camera cutout needs a camera on its object");
    return *_camera;
}

void CameraCutout::OnFrameUpdate() {
    if (AutoUpdate) Apply();
}

void CameraCutout::TakeSettingsSnapshot() {
    Camera* const camera = &GetCamera();
    OrthographicSize = camera->OrthographicSize;
    AspectRatio = camera->Aspect();
    FieldOfView = camera->FieldOfView;
    _keepWidthOfAspect = camera->KeepWidthOfAspect;
    _fixedAspect = camera->FixedAspect();
    Position = Owner().Position();
    Rotation = Owner().Rotation();
}

void CameraCutout::Apply() {
    Camera* const camera = &GetCamera();
    const Rect& cut = CameraCutoutRect;
    camera->Viewport = ViewportCutoutRect;
    // An empty cut changes the viewport alone; going on would divide by the cut's height.
    if (cut.IsEmpty()) return;

    // A camera that keeps its width would zoom out as the cut narrows, so its present zoom is fixed instead.
    const float zoom = std::max(1.0f, _keepWidthOfAspect / AspectRatio);
    const float size = OrthographicSize * zoom;
    camera->KeepWidthOfAspect = 0;
    // The view grows with the tangent of half the angle, not with the angle: 60 degrees at zoom 2
    // becomes about 98, not 120.
    if (zoom > 1)
        camera->FieldOfView = 2 * std::atan(zoom * std::tan(FieldOfView / 2 * Math::DEG_TO_RAD)) / Math::DEG_TO_RAD;
    // With size 5, aspect 2 and a cut 0.5 wide and 0.25 high, the size becomes 1.25 and the aspect
    // 4. Half the width is then 5, which is half of the former 10.
    camera->OrthographicSize = size * cut.height;
    camera->SetAspect(AspectRatio * (cut.width / cut.height));

    const float up = size * Shift(cut.y, cut.height, !camera->Orthographic || ViewportCutoutRect.y > 0);
    const float right = size * AspectRatio * Shift(cut.x, cut.width, !camera->Orthographic || ViewportCutoutRect.x > 0);
    Owner().SetPosition(Position + Owner().Up() * up + Owner().Right() * right);
}

void CameraCutout::RestoreSettingsSnapshot() {
    Camera* const camera = &GetCamera();
    camera->OrthographicSize = OrthographicSize;
    camera->FieldOfView = FieldOfView;
    camera->KeepWidthOfAspect = _keepWidthOfAspect;
    camera->Viewport = {0, 0, 1, 1};
    camera->SetAspect(_fixedAspect);
    Owner().SetPosition(Position);
    Owner().SetRotation(Rotation);
}

}  // namespace Korrin::inline CameraUtils
