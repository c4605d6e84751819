/*
 * Components that set the size or anchors of their own rectangle. The two layout controllers drive
 * one axis at a time when Arrange is called, and their setters only mark the layout dirty, so a
 * change shows at the next layout pass. The safe-area one takes no part in layout and simply
 * refits its anchors.
 */
#include "Engine/UI/Fitters.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"

namespace Engine {

REFLECT(SizeFitter, LayoutController) {
    FIELD(_Width);
    FIELD(_Height);
}

REFLECT(AspectFitter, LayoutController) {
    FIELD(_Mode);
    FIELD(_Ratio);
}

REFLECT(SafeAreaFitter, UIComponent) {}

void SizeFitter::SetFits(Axis axis, bool fits) {
    (axis == HORIZONTAL ? _Width : _Height) = fits;
    SetLayoutDirty();
}

void SizeFitter::Arrange(Axis axis) {
    if (Fits(axis)) GetRectTransform().DriveSize(axis, Layout::Measure(Owner(), axis).Preferred);
}

void AspectFitter::SetRatio(float ratio) {
    _Ratio = ratio;
    SetLayoutDirty();
}

float AspectFitter::PreferredSize(Axis axis) {
    if (_Ratio <= 0) return 0;
    if (_Mode == AspectMode::WidthControlsHeight) return axis == VERTICAL ? GetRect().width / _Ratio : 0;
    if (_Mode == AspectMode::HeightControlsWidth) return axis == HORIZONTAL ? GetRect().height * _Ratio : 0;

    // Both parent modes scale the shape ratio:1. With a ratio of 2 in a parent of 300 by 100, the
    // scales are 150 and 100: fitting takes 100 and gives 200 by 100, enveloping takes 150 and
    // gives 300 by 150.
    RectTransform* parent = GetRectTransform().ParentRect();
    if (!parent) return 0;
    const Vector2 shape(_Ratio, 1);
    const Vector2 fit = parent->Size() / shape;
    return shape[axis] * (_Mode == AspectMode::FitInParent ? std::min(fit.x, fit.y) : std::max(fit.x, fit.y));
}

void AspectFitter::Arrange(Axis axis) {
    if (const float size = PreferredSize(axis); size > 0) GetRectTransform().DriveSize(axis, size);
}

void AspectFitter::FollowParent() {
    if (RectTransform* parent = GetRectTransform().ParentRect()) {
        parent->ResizedSignal.AddListener(this, &AspectFitter::SetLayoutDirty);
    }
    SetLayoutDirty();
}

void SafeAreaFitter::Fit() {
    const Rect safe = Screen::SafeArea();
    const Vector2 screen = glm::max(Screen::Size(), 1);
    GetRectTransform().SetAnchors(safe.Min() / screen, safe.Max() / screen);
}

}  // namespace Engine
