#include "Korrin/CustomUI/AutoScroller.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollView.h"

namespace Korrin {

REFLECT(AutoScroller, Component) {
    FIELD(_Ease);
    FIELD(_TweenTime);
    FIELD(_ScaleTimeByDistance);
    FIELD(_DistancePerGivenTime);
    FIELD(_CenterViewPort);
    FIELD(_AllowUserInterruption);
    FIELD(_UseUnscaledTime);
}

ScrollView& AutoScroller::AttachedScroller() const {
    return *Weak<ScrollView>(GetComponent<ScrollView>());
}

void AutoScroller::ScrollTo(const SceneObject* target, bool immediate, const Action<>& onEnded,
                            std::optional<float> duration) {
    if (target) ScrollTo(target->Position(), immediate, onEnded, duration);
}

void AutoScroller::ScrollTo(Vector3 worldPoint, bool immediate, const Action<>& onEnded,
                            std::optional<float> duration) {
    ScrollView& view = AttachedScroller();
    const Vector2 shift = ShiftFor(worldPoint);
    Vector2 end = view.Offset() + Vector2(-shift.x, shift.y);
    if (view.GetMovement() != ScrollView::Movement::Unrestricted) end = glm::clamp(end, Vector2(), view.MaxOffset());
    if (_ScaleTimeByDistance) duration = glm::length(shift) * _TweenTime / _DistancePerGivenTime;

    CancelScroll();
    view.StopMovement();
    const auto ended = [this, onEnded] {
        OnScrollEnded.Dispatch();
        onEnded();
    };
    if (immediate) {
        view.SetOffset(end);
        return ended();
    }
    Tween& scroll =
        Tweens::Property(view, &ScrollView::Offset, &ScrollView::SetOffset, end, duration.value_or(_TweenTime));
    _tweener = &scroll.SetEase(_Ease).SetUnscaled(_UseUnscaledTime).OnKill(this, ended);
}

void AutoScroller::ScrollToTop(bool immediate, const Action<>& onEnded, std::optional<float> duration) {
    ScrollTo(AttachedScroller().Content().WorldCorners()[2], immediate, onEnded, duration);
}

void AutoScroller::ScrollToBottom(bool immediate, const Action<>& onEnded, std::optional<float> duration) {
    ScrollTo(AttachedScroller().Content().WorldCorners()[0], immediate, onEnded, duration);
}

void AutoScroller::CancelScroll() {
    if (_tweener) _tweener->Kill();
}

void AutoScroller::OnPotentialDrag(const PointerEvent&) {
    if (_AllowUserInterruption) CancelScroll();
}

Vector2 AutoScroller::ShiftFor(Vector3 worldPoint) const {
    const ScrollView& view = AttachedScroller();
    const SceneObject& content = view.Content().Owner();
    const Vector3 reference = (_CenterViewPort ? *_CenterViewPort : Owner()).Position();
    const Vector3 shift = content.InverseTransformPoint(reference) - content.InverseTransformPoint(worldPoint);
    return {view.Horizontal() ? shift.x : 0, view.Vertical() ? shift.y : 0};
}

}  // namespace Korrin
