#pragma once

#include "Engine/UI/RectTransform.h"
#include "Korrin/Prelude.h"

namespace Korrin {

inline namespace Core {
inline namespace ExtensionMethods {
/// Where RectTransformExtensions::SetAnchor hangs a rectangle. BottomStretch leaves the anchors as they are.
enum class AnchorPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottonCenter,
    BottomRight,
    BottomStretch,
    VertStretchLeft,
    VertStretchRight,
    VertStretchCenter,
    HorStretchTop,
    HorStretchMiddle,
    HorStretchBottom,
    StretchAll,
};

enum class PivotPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// Helpers for the rectangles of the interface.
namespace RectTransformExtensions {

// These three are for overlay canvases, whose world units are pixels, and measure from the screen's top edge.
Rect ToScreenSpaceRect(RectTransform& rect);
inline Rect RectTransformToScreenSpace(RectTransform& rect) {
    return ToScreenSpaceRect(rect);
}
Vector2 PointLocalToScreenSpace(RectTransform& rect, Vector2 point);

/// `point` is in shares of the rectangle's size.
Vector3 PointRelativeLocalToWorldSpace(RectTransform& rect, Vector3 point);
Vector3 PointLocalToWorldSpace(RectTransform& rect, Vector3 point);
/// From the bottom left, through the camera of the nearest canvas, or else the main one. Throws without a canvas.
Rect GetScreenRect(RectTransform& rect);

void ResetOffset(RectTransform& rect);
void SetAnchor(RectTransform& source, AnchorPresets allign, float offsetX = 0, float offsetY = 0);
void SetPivot(RectTransform& rect, PivotPresets preset);
/// Nothing for a missing rectangle.
void SetToFillParent(RectTransform* rect);

Vector3 GetPivotInWorldSpace(RectTransform& rect);
/// The rectangle stays where it is.
void SetPivotInWorldSpace(RectTransform& rect, Vector3 pivot);

}  // namespace RectTransformExtensions
}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
