/*
 * Turns positions between world, viewport and screen space by handing them to a camera. One
 * translator holds its camera; the other asks its canvas for one on every call, so it follows a
 * change of the canvas's camera. OnWake fills in from the same object what was not assigned, and
 * has to run before a conversion that relies on it.
 */
#include "Korrin/Utils/PositionTranslator/PositionTranslators.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace Korrin::inline Utils::inline PositionTranslator {

REFLECT(APositionTranslator, Component) {}

REFLECT(CameraPositionTranslator, APositionTranslator) {
    FIELD(_Camera);
}

REFLECT(CanvasPositionTranslator, APositionTranslator) {
    FIELD(_Canvas);
    FIELD(_ClampToPlane);
}

void CameraPositionTranslator::OnWake() {
    if (!_Camera) _Camera = GetComponent<Camera>();
}

// The four conversions use the camera without a test, so one must be present; CameraNotAssigned
// tells beforehand.
Vector3 CameraPositionTranslator::WorldToViewport(Vector3 worldPosition) const {
    return _Camera->WorldToViewportPoint(worldPosition);
}

Vector3 CameraPositionTranslator::ViewportToWorld(Vector3 viewportPosition) const {
    return _Camera->ViewportToWorldPoint(viewportPosition);
}

Vector3 CameraPositionTranslator::WorldToScreen(Vector3 worldPosition) const {
    return _Camera->WorldToScreenPoint(worldPosition);
}

Vector3 CameraPositionTranslator::ScreenToWorld(Vector3 screenPosition) const {
    return _Camera->ScreenToWorldPoint(screenPosition);
}

void CanvasPositionTranslator::OnWake() {
    if (!_Canvas) _Canvas = GetComponent<Canvas>();
    // The rectangle comes from the canvas's owner, since an assigned canvas may sit on another
    // object than this component.
    if (_Canvas) _rectTransform = _Canvas->Owner().GetComponent<RectTransform>();
}

void CanvasPositionTranslator::OnDestroy() {
    _Canvas = nullptr;
    _rectTransform = nullptr;
}

Vector3 CanvasPositionTranslator::WorldToViewport(Vector3 worldPosition) const {
    const Camera* camera = _Canvas->WorldCamera();
    return camera ? camera->WorldToViewportPoint(worldPosition) : Vectors::ZERO;
}

Vector3 CanvasPositionTranslator::WorldToScreen(Vector3 worldPosition) const {
    const Camera* camera = _Canvas->WorldCamera();
    return camera ? camera->WorldToScreenPoint(worldPosition) : Vectors::ZERO;
}

Vector3 CanvasPositionTranslator::ViewportToWorld(Vector3 viewportPosition, bool clampToPlane) const {
    const Camera* camera = _Canvas->WorldCamera();
    if (!camera) return Vectors::ZERO;
    if (clampToPlane) viewportPosition.z = _rectTransform ? _rectTransform->Owner().LocalPosition().z : 0;
    return camera->ViewportToWorldPoint(viewportPosition);
}

Vector3 CanvasPositionTranslator::ScreenToWorld(Vector3 screenPosition, bool clampToPlane) const {
    const Camera* camera = _Canvas->WorldCamera();
    if (!camera) return Vectors::ZERO;
    // The depth becomes the canvas's world z less the camera's: a canvas at 5 and a camera at -10
    // give 15. Without a rectangle the canvas counts as being at 0, which gives 10.
    if (clampToPlane)
        screenPosition.z = (_rectTransform ? _rectTransform->Owner().Position().z : 0) - camera->Owner().Position().z;
    return camera->ScreenToWorldPoint(screenPosition);
}

}  // namespace Korrin::inline Utils::inline PositionTranslator
