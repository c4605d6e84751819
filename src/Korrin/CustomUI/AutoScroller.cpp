/*
 * Moves a scroll view until a world point meets a reference point, either at once or by a tween of
 * the offset. The other scroll methods lead to the ScrollTo that takes a world point, which works
 * out the end offset, cancels a running scroll and then sets or animates. OnWake has to come
 * first, as it fetches the view and the content that the rest dereferences.
 */
#include "Korrin/CustomUI/AutoScroller.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollView.h"

namespace Korrin {

REFLECT(AutoScroller, Component) {
    FIELD(ease);
    FIELD(tweenTime);
    FIELD(scaleTimeByDistance);
    FIELD(distancePerGivenTime);
    FIELD(centerViewPort);
    FIELD(allowUserInterruption);
    FIELD(_UseUnscaledTime);
}

void AutoScroller::OnWake() {
    _scroller = GetComponent<ScrollView>();
    _scrollerTr = GetComponent<RectTransform>();
    if (_scroller) _content = &_scroller->Content();
}

ScrollView& AutoScroller::AttachedScroller() const {
    return *_scroller;
}

void AutoScroller::ScrollTo(const SceneObject* target, bool immediate, const Action<>& onEnded,
                            std::optional<float> duration) {
    if (target) ScrollTo(target->Position(), immediate, onEnded, duration);
}

void AutoScroller::ScrollTo(Vector3 worldPoint, bool immediate, const Action<>& onEnded,
                            std::optional<float> duration) {
    ScrollView& view = AttachedScroller();
    const Vector2 shift = ShiftFor(worldPoint);
    // Along an axis on which the content has no room to move (it fits, or is smaller than the view), the view stays
    // where it is.
    const Vector2 room = view.MaxOffset();
    Vector2 end = view.Offset();
    // Content moving right lowers the offset's x, while content moving up raises its y. From
    // offset (100, 200), a shift of (30, 40) leads to (70, 240).
    if (room.x > 0) end.x -= shift.x;
    if (room.y > 0) end.y += shift.y;
    if (view.GetMovement() != ScrollView::Movement::Unrestricted) end = glm::clamp(end, Vector2(), view.MaxOffset());
    // Overrides even a duration that the caller passed. With the default fields, a shift of 500
    // units takes 500 * 0.4 / 1000 = 0.2 seconds; the shift counts in full, even where the clamp
    // shortened the way.
    if (scaleTimeByDistance) duration = glm::length(shift) * tweenTime / distancePerGivenTime;

    // Killing the old tween reports its end before the new scroll starts, and keeps two tweens
    // from driving the same offset.
    CancelScroll();
    view.StopMovement();
    // Copies the callback, because the caller's reference may be gone by the time the tween ends.
    const auto ended = [this, onEnded] {
        OnScrollEnded.Dispatch();
        onEnded();
    };
    if (immediate) {
        view.SetOffset(end);
        return ended();
    }
    Tween& scroll =
        Tweens::Property(view, &ScrollView::Offset, &ScrollView::SetOffset, end, duration.value_or(tweenTime));
    // Tied to the kill, so a scroll that is cancelled reports its end too.
    _tweener = &scroll.SetEase(ease).SetUnscaled(_UseUnscaledTime).OnKill(this, ended);
}

void AutoScroller::ScrollToTop(bool immediate, const Action<>& onEnded, std::optional<float> duration) {
    // The corner brings an x along with its y, so a view that scrolls both ways may move sideways
    // as well.
    ScrollTo(_content->WorldCorners()[2], immediate, onEnded, duration);
}

void AutoScroller::ScrollToBottom(bool immediate, const Action<>& onEnded, std::optional<float> duration) {
    ScrollTo(_content->WorldCorners()[0], immediate, onEnded, duration);
}

void AutoScroller::CancelScroll() {
    if (_tweener) _tweener->Kill();
}

void AutoScroller::OnPotentialDrag(const PointerEvent&) {
    if (allowUserInterruption) CancelScroll();
}

Vector2 AutoScroller::ShiftFor(Vector3 worldPoint) const {
    const ScrollView& view = AttachedScroller();
    const SceneObject& content = _content->Owner();
    const Vector3 reference = (centerViewPort ? *centerViewPort : _scrollerTr->Owner()).Position();
    // Both points are taken into the content's space before subtracting, so the scale of its
    // parents drops out. A reference at y -50 and a point at y -90 give 40, which means up.
    const Vector3 shift = content.InverseTransformPoint(reference) - content.InverseTransformPoint(worldPoint);
    // A locked axis yields 0, so it neither moves nor lengthens a duration scaled by distance.
    return {view.Horizontal() ? shift.x : 0, view.Vertical() ? shift.y : 0};
}

}  // namespace Korrin
