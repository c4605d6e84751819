#pragma once

#include <optional>

#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"
#include "Engine/Tweens/Ease.h"
#include "Engine/UI/PointerEvents.h"
#include "Korrin/Prelude.h"

namespace Engine {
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
    /// How far the content has to move, in its own units.
    Vector2 ShiftFor(Vector3 worldPoint) const;

    Ease _Ease = Ease::InOutQuad;
    float _TweenTime = 0.4f;
    bool _ScaleTimeByDistance = false;
    float _DistancePerGivenTime = 1000;
    Weak<SceneObject> _CenterViewPort;  ///< The reference point; by default the view's own pivot.
    bool _AllowUserInterruption = false;
    bool _UseUnscaledTime = false;

    Weak<Tween> _tweener;
};

}  // namespace Korrin
