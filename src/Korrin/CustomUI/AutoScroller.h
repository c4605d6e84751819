#pragma once

#include <optional>

#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"
#include "Engine/Tweens/Ease.h"
#include "Engine/UI/PointerEvents.h"
#include "Korrin/Prelude.h"

namespace Engine {
class RectTransform;
class ScrollView;
class Tween;
}  // namespace Engine

namespace Korrin {

/// Scrolls the view on its object until a point of the content has come to a reference point.
class AutoScroller final : public Component, public IPotentialDragHandler {
    REFLECTED(AutoScroller);

public:
    ScrollView& AttachedScroller() const;

    // The callback is called once, also when the scroll is cut short. A null target is ignored.
    void ScrollTo(const SceneObject* target, bool immediate = false, const Action<>& onEnded = {},
                  std::optional<float> duration = {});
    void ScrollTo(Vector3 worldPoint, bool immediate = false, const Action<>& onEnded = {},
                  std::optional<float> duration = {});
    void ScrollToTop(bool immediate = false, const Action<>& onEnded = {}, std::optional<float> duration = {});
    void ScrollToBottom(bool immediate = false, const Action<>& onEnded = {}, std::optional<float> duration = {});
    void CancelScroll();

    void OnPotentialDrag(const PointerEvent& event) override;

    Signal<> OnScrollEnded;

private:
    void OnWake() override;
    /// How far the content has to move, in its own units.
    Vector2 ShiftFor(Vector3 worldPoint) const;

    Ease ease = Ease::InOutQuad;
    float tweenTime = 0.4f;
    bool scaleTimeByDistance = false;
    float distancePerGivenTime = 1000;
    Weak<SceneObject> centerViewPort;  ///< The reference point; by default the view's own pivot.
    bool allowUserInterruption = false;
    bool _UseUnscaledTime = false;

    // Taken when it wakes.
    Weak<ScrollView> _scroller;
    Weak<RectTransform> _scrollerTr;
    Weak<RectTransform> _content;
    Weak<Tween> _tweener;
};

}  // namespace Korrin
