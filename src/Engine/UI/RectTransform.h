#pragma once

#include <array>
#include <optional>

#include "Engine/Math/Rect.h"
#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"
#include "Engine/UI/Anchor.h"
#include "Engine/UI/ScreenRays.h"

namespace Engine {

class Canvas;

/// A rectangle hung between two anchors in its parent's rectangle; +y is up. It keeps its object's local position on
/// the pivot, and moving the object moves the rectangle. Every change takes effect at once, below it too.
class RectTransform final : public Component {
    REFLECTED(RectTransform);

public:
    /// The object's rectangle. One that has none is given one that fills its parent.
    static RectTransform& Of(SceneObject& object);

    /// In the object's own space, whose origin is the pivot.
    Rect GetRect();
    Vector2 Size();
    /// Whatever the anchors.
    void SetSize(Vector2 size);
    void SetSize(Axis axis, float size);

    /// From the anchors to the pivot.
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    /// How much larger than the span between the anchors.
    Vector2 SizeDelta();
    void SetSizeDelta(Vector2 size);

    Vector2 AnchorMin() const { return _AnchorMin; }
    Vector2 AnchorMax() const { return _AnchorMax; }
    Vector2 Pivot() const { return _Pivot.value_or(Vector2(0.5f)); }
    void SetAnchors(Vector2 min, Vector2 max);
    /// Sets the pivot too.
    void SetAnchor(Anchor anchor);
    void SetPivot(Vector2 pivot);

    /// From the lower anchor to the lower left corner, and from the upper anchor to the upper right one.
    Vector2 OffsetMin();
    Vector2 OffsetMax();
    void SetOffsets(Vector2 min, Vector2 max);
    void FillParent(Margins margins = {});

    /// Null at the top of a canvas.
    RectTransform* ParentRect();
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners();
    /// The box around it in another object's space.
    Rect BoundsIn(const SceneObject& space);
    /// The box around it in screen pixels.
    Rect ScreenRect() { return ScreenRectOf(GetRect()); }
    /// The box around a rectangle of its own space, in screen pixels.
    Rect ScreenRectOf(const Rect& local);
    /// Where a screen point meets the rectangle's plane, in the object's own space.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint);
    /// The same, for a caller that knows the root canvas above the object already.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint, Canvas& root);
    /// ScreenToLocal as it stands, for many points while the rectangle, the canvas and its camera stay as they are.
    class ScreenToLocalMap {
    public:
        ScreenToLocalMap(RectTransform& rect, Canvas& root);
        std::optional<Vector2> operator()(Vector2 screenPoint) const;

    private:
        /// A screen point s meets the plane at along(s) on its ray's line, where along is the ratio of two affine
        /// functions of s; the line's origin and direction, and where the object's own space takes them, are affine in
        /// s as well. Each affine function is kept as its value at (0, 0) and its change along x and along y.
        template <class T>
        struct Affine {
            T at, x, y;
            T operator()(Vector2 s) const { return at + x * s.x + y * s.y; }
        };
        Affine<float> _height, _approach;  ///< The plane's signed distance from the origin; its normal along the line.
        Affine<Vector3> _direction;
        Affine<Vector2> _origin, _step;  ///< The origin and the direction in the object's own space.
        bool _flat;                      ///< Of no width or height on the screen: no point lands on it.
    };
    bool ContainsScreenPoint(Vector2 screenPoint);

    /// For layouts: the size that it was given, as opposed to the one that a layout chose; 0 when it has none.
    float OwnSize(Axis axis) const;
    /// For layouts: overrides the size until it is set again or the object gets another parent.
    void DriveSize(Axis axis, float size);
    /// For layouts: also puts the lower edge at `low` in the parent's space.
    void Drive(Axis axis, float low, float size);

    Signal<> ResizedSignal;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    std::array<Vector3, 4> WorldCornersOf(const Rect& rect) const;
    void ExpandShorthands();
    RectTransform* FindParent() const;
    void Sync();
    void Rehang();
    void AdoptMove();
    void Place();
    void AnnounceResize();
    void OwnSizeChanged();
    Rect ParentArea() const;
    Vector2 AnchorSpanSize() const;
    Vector2 Origin() const;

    std::optional<Anchor> _Anchor;    ///< Stands for the anchors and the pivot.
    std::optional<Margins> _Margins;  ///< Stands for the position, and the size where it is stretched.
    Vector2 _AnchorMin{0.5f};
    Vector2 _AnchorMax{0.5f};
    std::optional<Vector2> _Pivot;
    Vector2 _Position{0};
    Vector2 _Size{0};

    Weak<RectTransform> _parent;
    std::array<std::optional<float>, 2> _drivenSize;
    Rect _rect;
    Vector2 _origin{0};    ///< What the position is measured from, in the parent's space.
    Vector2 _placedAt{0};  ///< Differs from the local position once somebody has moved the object.
    bool _placed = false;
};

}  // namespace Engine
