/*
 * Gives a canvas node's children a clip, the component's box in the root canvas's space less its
 * padding, with rounded corners.
 */
#include "Engine/UI/RectMask.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasWalk.h"

namespace Engine {

REFLECT(RectMask, UIComponent) {
    FIELD(_Padding);
    FIELD(_Radius);
}

void RectMask::Describe(CanvasNode& node) {
    const Rect bounds = GetRectTransform().BoundsIn(node.State.Root->Owner());
    const float width = GetRect().width;
    // Converts padding and radius to canvas units: a width of 100 shown as 50 halves both.
    const float scale = width > 0 ? bounds.width / width : 0;
    const Rect area = Rect::FromMinMax(bounds.Min() + _Padding.Low() * scale, bounds.Max() - _Padding.High() * scale);
    node.ChildClip = CanvasClip{area, _Radius * scale};
}

}  // namespace Engine
