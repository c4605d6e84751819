/*
 * Gives components their object's rectangle, looked up on waking or at first use and then kept.
 */
#include "Engine/UI/UIComponent.h"

#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(UIComponent, Component) {}

RectTransform& UIComponent::GetRectTransform() const {
    if (!_rectTransform) _rectTransform = &RectTransform::Of(Owner());
    return *_rectTransform;
}

void UIComponent::OnWake() {
    GetRectTransform();
}

}  // namespace Engine
