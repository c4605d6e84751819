/*
 * Lines up the active children along x, taking each one's local x scale as its width and leaving y
 * and z alone.
 */
#include "Entities/Utils/HorizontalLayout3D.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(HorizontalLayout3D, Component) {
    FIELD(_Spacing);
    FIELD(_Alignment);
}

void HorizontalLayout3D::Recalculate() {
    // Starts one gap short, as each child adds one. Widths 2 and 4 with spacing 1 make 7; centred,
    // the children sit at -2.5 and 1.5.
    float width = -_Spacing;
    for (const Ref<SceneObject>& child : Owner().Children()) {
        if (child->ActiveSelf()) width += child->LocalScale().x + _Spacing;
    }
    float left = _Alignment == Alignment::Left ? 0 : _Alignment == Alignment::Center ? -width / 2 : -width;
    for (const Ref<SceneObject>& child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        const Vector3& position = child->LocalPosition();
        child->SetLocalPosition({left + child->LocalScale().x / 2, position.y, position.z});
        left += child->LocalScale().x + _Spacing;
    }
}

}  // namespace Entities
