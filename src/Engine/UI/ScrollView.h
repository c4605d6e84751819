#pragma once

#include <optional>

#include "Engine/Math/Rect.h"
#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"
#include "Engine/UI/Anchor.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

class RectTransform;

/// Moves its content behind a viewport by dragging, flinging and the wheel, in unscaled time. The viewport needs a
/// mask, and a raycast target if the gaps between items are to be draggable. Content that fits rests by its pivot.
class ScrollView : public Component, public IPotentialDragHandler, public IDragHandler, public IScrollHandler {
    REFLECTED(ScrollView);

public:
    /// What happens at the content's ends.
    enum class Movement { Unrestricted, Elastic, Clamped };

    /// Raised with the normalised position, at most once a frame, when the content has moved or changed its size.
    Signal<Vector2> ScrolledSignal;

    RectTransform& Content() const;
    /// The content's parent.
    RectTransform& Viewport() const;
    bool Horizontal() const { return _Horizontal; }
    bool Vertical() const { return _Vertical.value_or(!_Horizontal); }
    Movement GetMovement() const { return _Movement; }
    bool IsDragging() const { return _dragPointer.has_value(); }

    /// How far the viewport is from the content's top left corner, rightwards and downwards, in the viewport's units.
    Vector2 Offset() const;
    void SetOffset(Vector2 offset);
    /// The offset at the far end; 0 on an axis on which the content fits.
    Vector2 MaxOffset() const;
    /// (0, 0) is the bottom left end and (1, 1) the top right.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);
    /// Of the offset, per second.
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    void OnPotentialDrag(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnDisable() override;
    void OnLateUpdate() override;
    /// Called before ScrolledSignal.
    virtual void OnScrolled() {}

private:
    bool ScrollsAlong(Axis axis) const { return axis == HORIZONTAL ? Horizontal() : Vertical(); }
    Rect ContentBounds() const;
    Vector2 Overshoot(Vector2 offset) const;
    Vector2 DragPoint(const PointerEvent& event) const;
    void SetNormalizedPosition(Axis axis, float position);
    void MoveTo(Vector2 offset);
    void Coast(float seconds);

    Weak<RectTransform> _Content;
    bool _Horizontal = false;
    std::optional<bool> _Vertical;  ///< By default, whenever it is not horizontal.
    Movement _Movement = Movement::Elastic;
    float _Elasticity = 0.1f;  ///< About how many seconds the spring back takes.
    bool _Inertia = true;
    float _DecelerationRate = 0.1f;  ///< The share of its speed that a fling keeps after a second.
    float _WheelStep = 80;

    std::optional<int> _dragPointer;
    Vector2 _dragAnchor;  ///< Added to the finger's place, it gives the offset that the finger asks for.
    Vector2 _velocity;
    Vector2 _lastOffset;
    Vector4 _lastSizes;
};

}  // namespace Engine
