/*
 * Moves a position counted in items by drags and scrolling, then eases it onto a whole item. A
 * drag sets the position directly while the frame updates track its speed, and its end picks a
 * target that later updates approach. A drag in progress takes precedence over settling.
 */
#include "Engine/UI/CarouselScroller.h"

#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RubberBand.h"

namespace Engine {

namespace {
/// A fling goes to the item that its speed would reach in this many seconds.
constexpr float FLING_TIME = 0.15f;
constexpr float SPEED_TRACKING = 25;
constexpr float END_REACH = 0.5f;
constexpr float RESTING_DISTANCE = 0.001f;
}  // namespace

REFLECT(CarouselScroller, Component) {
    FIELD(_Vertical);
    FIELD(_DragPerItem);
    FIELD(_SnapTime);
}

void CarouselScroller::SetPosition(float position) {
    _settlingOn.reset();
    // Shifts the anchor by the same jump, before _position changes, so that a drag in progress
    // goes on from the new place.
    _dragAnchor += position - _position;
    MoveTo(position);
}

bool CarouselScroller::WantsDrag(const PointerEvent& event) const {
    return event.MainAxis() == (_Vertical ? VERTICAL : HORIZONTAL);
}

void CarouselScroller::OnBeginDrag(const PointerEvent& event) {
    _dragPointer = event.PointerId;
    _settlingOn.reset();
    _velocity = 0;
    _lastPosition = _position;
    const float inside = Math::Clamp(_position, 0, LastPosition());
    // The anchor is the position less the finger's place, so OnDrag need only add the new place.
    // Leaving the rubber band aside, position 2 with the finger at 0.5 gives 1.5, and a finger at
    // 1.2 then gives 2.7.
    _dragAnchor = inside + RubberBand::Pull(_position - inside, END_REACH) - ItemsAt(event);
}

void CarouselScroller::OnDrag(const PointerEvent& event) {
    if (_dragPointer != event.PointerId) return;
    const float wanted = _dragAnchor + ItemsAt(event);
    const float inside = Math::Clamp(wanted, 0, LastPosition());
    MoveTo(inside + RubberBand::Stretch(wanted - inside, END_REACH));
}

void CarouselScroller::OnEndDrag(const PointerEvent& event) {
    if (_dragPointer != event.PointerId) return;
    _dragPointer.reset();
    // At position 2 and 4 items a second this looks ahead to 2.6 and settles on item 3, if there
    // is one.
    SettleNear(_position + _velocity * FLING_TIME);
}

void CarouselScroller::OnScroll(const PointerEvent& event) {
    if (_dragPointer) return;
    // Counts from the target already chosen, so that quick notches add up.
    SettleNear(_settlingOn.value_or(_position) + Math::Sign(event.ScrollDelta.x - event.ScrollDelta.y));
}

void CarouselScroller::OnDisable() {
    // With the pointer forgotten, a later OnEndDrag for it does nothing.
    if (std::exchange(_dragPointer, {})) SettleNear(_position);
}

void CarouselScroller::OnFrameUpdate() {
    const float seconds = Time::UnscaledDeltaTime();
    if (seconds <= 0) return;
    if (_dragPointer) {
        const float speed = (_position - std::exchange(_lastPosition, _position)) / seconds;
        // Blends the speed in gradually, so one uneven frame does not decide the fling: at 60
        // frames a second each takes about 0.42 of the new speed.
        _velocity = Math::Lerp(_velocity, speed, seconds * SPEED_TRACKING);
    } else if (_settlingOn) {
        const float next = Math::SmoothDamp(_position, *_settlingOn, _velocity, _SnapTime, seconds);
        const bool arrived = std::abs(next - *_settlingOn) < RESTING_DISTANCE;
        MoveTo(arrived ? *std::exchange(_settlingOn, {}) : next);
    }
}

/// The finger's place, in items: leftwards or upwards brings later ones.
float CarouselScroller::ItemsAt(const PointerEvent& event) const {
    const Vector2 point = RectTransform::Of(Owner()).ScreenToLocal(event.Position).value_or(Vector2{});
    return (_Vertical ? point.y : -point.x) / _DragPerItem;
}

float CarouselScroller::LastPosition() const {
    // 0 without items, so that the clamps keep a valid range.
    return static_cast<float>(std::max(_totalCount - 1, 0));
}

void CarouselScroller::SettleNear(float position) {
    _settlingOn = Math::Clamp(Math::Round(position), 0, LastPosition());
}

void CarouselScroller::MoveTo(float position) {
    _position = position;
    ValueChangedSignal.Dispatch(position);
}

}  // namespace Engine
