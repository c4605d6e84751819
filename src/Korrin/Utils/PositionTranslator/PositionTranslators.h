#pragma once

#include "Engine/Math/Vector.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Korrin::inline Utils::inline PositionTranslator {

/// Converts between the world, the viewport and the screen, as a Camera does.
class IPositionTranslator : public virtual Object {
public:
    virtual Vector3 WorldToViewport(Vector3 worldPosition) const = 0;
    virtual Vector3 ViewportToWorld(Vector3 viewportPosition) const = 0;
    virtual Vector3 WorldToScreen(Vector3 worldPosition) const = 0;
    virtual Vector3 ScreenToWorld(Vector3 screenPosition) const = 0;
};

/// A translator that sits on an object.
class APositionTranslator : public Component, public virtual IPositionTranslator {
    REFLECTED(APositionTranslator);
};

/// Translates through a camera: the one on its object, unless it is given another.
class CameraPositionTranslator : public APositionTranslator {
    REFLECTED(CameraPositionTranslator);

public:
    bool CameraNotAssigned() const { return !_Camera; }
    /// The camera it translates through; null when it has none.
    Camera* TranslatingCamera() const { return _Camera.Get(); }

    Vector3 WorldToViewport(Vector3 worldPosition) const override;
    Vector3 ViewportToWorld(Vector3 viewportPosition) const override;
    Vector3 WorldToScreen(Vector3 worldPosition) const override;
    Vector3 ScreenToWorld(Vector3 screenPosition) const override;

protected:
    void OnWake() override;
    void OnDestroy() override { _Camera = nullptr; }

    Weak<Camera> _Camera;
};

/// Translates through the camera of a canvas: the one on its object, unless it is given another. Without a camera every
/// answer is zero.
class CanvasPositionTranslator : public APositionTranslator {
    REFLECTED(CanvasPositionTranslator);

public:
    bool CanvasNotAssigned() const { return !_Canvas; }

    Vector3 WorldToViewport(Vector3 worldPosition) const override;
    Vector3 ViewportToWorld(Vector3 position) const override { return ViewportToWorld(position, _ClampToPlane); }
    Vector3 WorldToScreen(Vector3 worldPosition) const override;
    Vector3 ScreenToWorld(Vector3 position) const override { return ScreenToWorld(position, _ClampToPlane); }
    // Clamping puts the canvas's depth in the place of the position's own.
    Vector3 ViewportToWorld(Vector3 viewportPosition, bool clampToPlane) const;
    Vector3 ScreenToWorld(Vector3 screenPosition, bool clampToPlane) const;

protected:
    /// Takes the canvas's rectangle, whose depth clamping uses.
    void OnWake() override;
    void OnDestroy() override;

    Weak<Canvas> _Canvas;
    bool _ClampToPlane = true;
    Weak<RectTransform> _rectTransform;
};

}  // namespace Korrin::inline Utils::inline PositionTranslator
