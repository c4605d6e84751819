/*
 * Converts points and rectangles between a rectangle's own space, the world and the screen, and
 * places anchors and pivots. The overlay conversions work from position, scale and pivot alone,
 * while GetScreenRect transforms two opposite corners and projects them when a camera applies.
 * Presets become engine anchors through shared look-ups, and one that has no match changes no
 * anchor or pivot.
 */
#include "Korrin/Utils/Extensions/RectTransformExtensions.h"

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"

namespace Korrin::inline Core::inline ExtensionMethods::RectTransformExtensions {

namespace {

/// The first nine presets of both kinds are in the order of the engine's anchors.
std::optional<Anchor> PointAnchor(int preset) {
    const bool isPoint = preset >= 0 && preset <= static_cast<int>(Anchor::BottomRight);
    return isPoint ? std::optional(static_cast<Anchor>(preset)) : std::nullopt;
}

std::optional<Anchor> AnchorOf(AnchorPresets preset) {
    switch (preset) {
        case AnchorPresets::VertStretchLeft: return Anchor::StretchLeft;
        case AnchorPresets::VertStretchRight: return Anchor::StretchRight;
        case AnchorPresets::VertStretchCenter: return Anchor::StretchCenter;
        case AnchorPresets::HorStretchTop: return Anchor::StretchTop;
        case AnchorPresets::HorStretchMiddle: return Anchor::StretchMiddle;
        case AnchorPresets::HorStretchBottom: return Anchor::StretchBottom;
        case AnchorPresets::StretchAll: return Anchor::Stretch;
        // BottomStretch has no case of its own and ends here: its number, 9, lies past the nine
        // points, so the result is empty.
        default: return PointAnchor(static_cast<int>(preset));
    }
}

/// From the top left corner to the pivot, with y counted downwards.
Vector2 PivotFromTopLeft(RectTransform& rect) {
    // A 200 by 100 rectangle with pivot (0.5, 0.25) gives (100, 75).
    return rect.Size() * Vector2(rect.Pivot().x, 1 - rect.Pivot().y);
}

// Falls back from the canvas's own camera to the main one, then to the first there is. With none
// at all the result is null, and GetScreenRect then takes world points as they are.
Camera* CameraFor(const Canvas& canvas) {
    if (Camera* camera = canvas.WorldCamera()) return camera;
    if (Camera* camera = Camera::Main()) return camera;
    const std::vector<Camera*> all = Camera::All();
    return all.empty() ? nullptr : all.front();
}

}  // namespace

Rect ToScreenSpaceRect(RectTransform& rect) {
    const Vector2 corner = PointLocalToScreenSpace(rect, {0, 0});
    const Vector2 size = rect.Size() * Vector2(rect.Owner().WorldScale());
    return {corner.x, corner.y, size.x, size.y};
}

Vector2 PointLocalToScreenSpace(RectTransform& rect, Vector2 point) {
    // Rotation plays no part. For size 200 by 100, a central pivot, scale 1, position (400, 300)
    // and a screen 1080 high, point (0, 0) has the offset (-100, -50) and ends at (300, 730).
    const Vector2 offset = (point - PivotFromTopLeft(rect)) * Vector2(rect.Owner().WorldScale());
    const Vector3 position = rect.Owner().Position();
    return offset + Vector2(position.x, static_cast<float>(Screen::Height()) - position.y);
}

Vector3 PointRelativeLocalToWorldSpace(RectTransform& rect, Vector3 point) {
    // Only x and y are scaled: (0.5, 0.5, 2) on a 200 by 100 rectangle becomes (100, 50, 2).
    return PointLocalToWorldSpace(rect, point * Vector3(rect.Size(), 1));
}

Vector3 PointLocalToWorldSpace(RectTransform& rect, Vector3 point) {
    return rect.Owner().TransformPoint(point - Vector3(PivotFromTopLeft(rect), 0));
}

Rect GetScreenRect(RectTransform& rect) {
    // Inactive canvases count, so a rectangle under a switched-off one can still be measured.
    // Going through Weak makes a missing canvas throw, where a raw null pointer would be undefined
    // behaviour.
    Canvas& canvas = *Weak<Canvas>(rect.GetComponentInParent<Canvas>(Inactive::Include));
    // An overlay is in screen pixels already, and no camera sees it.
    const Camera* camera = canvas.Root().Mode() == CanvasMode::Overlay ? nullptr : CameraFor(canvas);
    const auto onScreen = [&](Vector2 local) {
        const Vector3 world = rect.Owner().TransformPoint({local, 0});
        return Vector2(camera ? camera->WorldToScreenPoint(world) : world);
    };
    const Rect local = rect.GetRect();
    return Rect::FromMinMax(onScreen(local.Min()), onScreen(local.Max()));
}

void ResetOffset(RectTransform& rect) {
    rect.SetOffsets({0, 0}, {0, 0});
}

void SetAnchor(RectTransform& source, AnchorPresets allign, float offsetX, float offsetY) {
    // The position is written before the preset is looked up, so BottomStretch still moves the
    // rectangle.
    source.SetAnchoredPosition({offsetX, offsetY});
    const auto anchor = AnchorOf(allign);
    if (!anchor) return;
    // Half the span goes to each side of the anchor's point: a span of (1, 1) around (0.5, 0.5)
    // gives anchors (0, 0) and (1, 1), and a zero span puts both on the point.
    const Vector2 reach = AnchorSpan(*anchor) / 2.0f;
    source.SetAnchors(AnchorPoint(*anchor) - reach, AnchorPoint(*anchor) + reach);
}

void SetPivot(RectTransform& rect, PivotPresets preset) {
    if (const auto anchor = PointAnchor(static_cast<int>(preset))) rect.SetPivot(AnchorPoint(*anchor));
}

void SetToFillParent(RectTransform* rect) {
    if (!rect) return;
    rect->Owner().SetLocalPosition(Vectors::ZERO);
    rect->FillParent();
    rect->Owner().SetLocalScale(Vectors::ONE);
}

Vector3 GetPivotInWorldSpace(RectTransform& rect) {
    const Rect local = rect.GetRect();
    return rect.Owner().TransformPoint({local.Min() + rect.Pivot() * local.Size(), 0});
}

void SetPivotInWorldSpace(RectTransform& rect, Vector3 pivot) {
    SceneObject& object = rect.Owner();
    const Rect area = rect.GetRect();
    const Vector2 local = object.InverseTransformPoint(pivot);
    // Starts from the present pivot, so an axis of zero size keeps its share instead of dividing
    // by zero. Shares are not clamped; a point outside the rectangle gives one below 0 or above 1.
    Vector2 share = rect.Pivot();
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        if (area.Size()[axis] != 0) share[axis] = (local[axis] - area.Min()[axis]) / area.Size()[axis];
    }
    // Worked out before SetPivot, since it needs the old pivot. With width 200 and the pivot going
    // from 0.5 to 0.75, the object moves 50 local units along x, which offsets the pivot change.
    const Vector3 position = object.TransformPoint({area.Size() * (share - rect.Pivot()), 0});
    rect.SetPivot(share);
    object.SetPosition(position);
}

}  // namespace Korrin::inline Core::inline ExtensionMethods::RectTransformExtensions
