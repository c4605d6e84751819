/*
 * Scrolls by shifting the content's anchored position within its parent, the viewport. Dragging,
 * the wheel and coasting each work out an offset, and MoveTo turns the change into a shift of the
 * content. During a drag the offset follows from `_dragAnchor` and the finger, while OnLateUpdate
 * tracks the speed that Coast uses after release. OnLateUpdate also reports scrolling, by
 * comparing the offset and sizes with those it last reported.
 */
#include "Engine/UI/ScrollView.h"

#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RubberBand.h"

namespace Engine {

namespace {
// Slower than this, in offset units per second, a fling stops; within the distance below, a spring
// back snaps to the end.
constexpr float RESTING_SPEED = 5;
constexpr float RESTING_DISTANCE = 0.1f;
/// How quickly the remembered speed follows the finger's, per second.
constexpr float SPEED_TRACKING = 25;
}  // namespace

REFLECT(ScrollView, Component) {
    FIELD(_Content).Required();
    FIELD(_Horizontal);
    FIELD(_Vertical);
    FIELD(_Movement);
    FIELD(_Elasticity);
    FIELD(_Inertia);
    FIELD(_DecelerationRate);
    FIELD(_WheelStep);
}

RectTransform& ScrollView::Content() const {
    return *_Content;
}

RectTransform& ScrollView::Viewport() const {
    return RectTransform::Of(*Weak<SceneObject>(Content().Owner().Parent()));
}

Vector2 ScrollView::Offset() const {
    const Rect view = Viewport().GetRect();
    const Rect content = ContentBounds();
    return {view.x - content.x, content.YMax() - view.YMax()};
}

void ScrollView::SetOffset(Vector2 offset) {
    const Vector2 change = offset - Offset();
    // Keeps a drag in progress going from the new offset; otherwise the finger's next move would
    // jump back to the old one.
    _dragAnchor += change;
    MoveTo(offset);
}

Vector2 ScrollView::MaxOffset() const {
    return ContentBounds().Size() - Viewport().Size();
}

Vector2 ScrollView::NormalizedPosition() const {
    const Vector2 offset = Offset();
    const Vector2 max = MaxOffset();
    // Vertically the offset runs down and the position up: offset 100 of 400 is 0.75. An axis
    // without room to scroll gives 0 or 1 rather than dividing by zero.
    return {max.x > 0 ? offset.x / max.x : 0, max.y > 0 ? 1 - offset.y / max.y : 1};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(HORIZONTAL, position.x);
    SetNormalizedPosition(VERTICAL, position.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition(HORIZONTAL, position);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition(VERTICAL, position);
}

void ScrollView::OnPotentialDrag(const PointerEvent&) {
    StopMovement();
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    return ScrollsAlong(Axis(event.MainAxis()));
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    _dragPointer = event.PointerId;
    _dragAnchor = Offset() - DragPoint(event);
    if (_Movement != Movement::Elastic) return;
    const Vector2 stretch = Overshoot(Offset());
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        // Content caught while overstretched shows a damped stretch, so the anchor takes the full
        // pull behind it and the first OnDrag does not jump. In a viewport of 300, a stretch of 50
        // stands for a pull of about 109, and the anchor grows by 59.
        _dragAnchor[axis] += RubberBand::Pull(stretch[axis], Viewport().Size()[axis]) - stretch[axis];
    }
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // Other fingers are ignored while one drags.
    if (_dragPointer != event.PointerId) return;
    const Vector2 wanted = _dragAnchor + DragPoint(event);
    const Vector2 pull = Overshoot(wanted);
    Vector2 offset = Offset();
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        if (!ScrollsAlong(axis)) continue;
        // Taking the pull off leaves the nearest end, or `wanted` itself when it lies within
        // range. Elastic movement then adds a damped share; clamped movement stays at the end.
        offset[axis] = wanted[axis] - pull[axis];
        if (_Movement == Movement::Elastic) offset[axis] += RubberBand::Stretch(pull[axis], Viewport().Size()[axis]);
    }
    MoveTo(offset);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (_dragPointer == event.PointerId) _dragPointer.reset();
}

void ScrollView::OnScroll(const PointerEvent& event) {
    const Vector2 notches = event.ScrollDelta;
    Vector2 offset = Offset();
    if (Vertical()) offset.y -= notches.y * _WheelStep;
    // If only the horizontal axis scrolls, the ordinary wheel drives it too: a y notch of -1 adds
    // 80 at the default step.
    if (Horizontal()) offset.x += (Vertical() ? notches.x : notches.x - notches.y) * _WheelStep;
    StopMovement();
    // The wheel stops at the ends even when movement is elastic; unrestricted movement has no
    // overshoot to take off.
    SetOffset(offset - Overshoot(offset));
}

void ScrollView::OnDisable() {
    _dragPointer.reset();
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    const float seconds = Time::UnscaledDeltaTime();
    if (seconds > 0 && !IsDragging()) Coast(seconds);

    const Vector2 offset = Offset();
    if (seconds > 0 && IsDragging() && _Inertia) {
        // Runs each frame of a drag, not each event, so a finger that rests lets the speed die
        // away before release. At 0.02 seconds a frame, half the gap is closed.
        _velocity = Lerp(_velocity, (offset - _lastOffset) / seconds, seconds * SPEED_TRACKING);
    }
    const Vector4 sizes{Viewport().Size(), Content().Size()};
    // Sizes count as well, since the normalised position changes with them while the offset stands
    // still.
    if (offset == _lastOffset && sizes == _lastSizes) return;
    _lastOffset = offset;
    _lastSizes = sizes;
    OnScrolled();
    ScrolledSignal.Dispatch(NormalizedPosition());
}

/// In the viewport's space, and grown about the pivot to no less than the viewport. Local placement alone goes in, so
/// it holds while a window above is scaled to nothing.
Rect ScrollView::ContentBounds() const {
    RectTransform& content = Content();
    const Rect rect = content.GetRect();
    const Vector2 scale(content.Owner().LocalScale());
    const Vector2 size = glm::max(rect.Size() * scale, Viewport().Size());
    // Content 100 high with pivot 1 in a viewport of 300 counts as 300 high, grown downwards from
    // its top, so MaxOffset is 0.
    const Vector2 min = Vector2(content.Owner().LocalPosition()) - size * content.Pivot();
    return {min.x, min.y, size.x, size.y};
}

/// How far that offset lies beyond the ends, on the axes that scroll.
Vector2 ScrollView::Overshoot(Vector2 offset) const {
    if (_Movement == Movement::Unrestricted) return {};
    // With a maximum of 400, an offset of 420 gives 20 and one of -30 gives -30. The factor is 0
    // on an axis that does not scroll.
    return (offset - glm::clamp(offset, Vector2{}, MaxOffset())) * Vector2(Horizontal(), Vertical());
}

/// The finger's place in the viewport, with the signs of an offset.
Vector2 ScrollView::DragPoint(const PointerEvent& event) const {
    // A finger that does not meet the viewport's plane counts as being at its origin.
    return Viewport().ScreenToLocal(event.Position).value_or(Vector2{}) * Vector2(-1, 1);
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    // Pending layout is settled first, as it may change the sizes from which MaxOffset is worked
    // out.
    Layout::Flush();
    Vector2 offset = Offset();
    offset[axis] = (axis == HORIZONTAL ? position : 1 - position) * MaxOffset()[axis];
    _velocity[axis] = 0;
    SetOffset(offset);
}

void ScrollView::MoveTo(Vector2 offset) {
    const Vector2 change = offset - Offset();
    if (change != Vector2{}) Content().SetAnchoredPosition(Content().AnchoredPosition() + change * Vector2(-1, 1));
}

void ScrollView::Coast(float seconds) {
    Vector2 offset = Offset();
    const Vector2 overshoot = Overshoot(offset);
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        float& speed = _velocity[axis];
        // The spring works without inertia too. A fling that passes the end gets here in the next
        // frame with its speed intact, and SmoothDamp carries that speed on.
        if (_Movement == Movement::Elastic && overshoot[axis] != 0) {
            const float end = offset[axis] - overshoot[axis];
            offset[axis] = Math::SmoothDamp(offset[axis], end, speed, _Elasticity, seconds);
            if (std::abs(offset[axis] - end) > RESTING_DISTANCE) continue;
            offset[axis] = end;
            speed = 0;
        } else {
            // The power makes the decay independent of the frame rate: at a rate of 0.1, half a
            // second leaves about 0.32 of the speed however it is divided.
            speed *= std::pow(_DecelerationRate, seconds);
            if (!_Inertia || !ScrollsAlong(axis) || std::abs(speed) < RESTING_SPEED) speed = 0;
            offset[axis] += speed * seconds;
        }
    }
    // Clamped movement is cut off at the end within the same frame, and the speed is cleared on
    // both axes.
    if (const Vector2 excess = Overshoot(offset); _Movement == Movement::Clamped && excess != Vector2{}) {
        offset -= excess;
        StopMovement();
    }
    MoveTo(offset);
}

}  // namespace Engine
