/*
 * Applies one of two stored layouts to the rectangle of its own object whenever the widescreen
 * state changes.
 */
#include "Korrin/View/Responsive/ResponsiveRectTransform.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/RectTransform.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(ResponsiveRectTransform, AWidescreenResponsiveBehaviour) {
    FIELD(_PortraitPreset);
    FIELD(_WidescreenPreset);
}

RectTransform& ResponsiveRectTransform::GetRectTransform() {
    return RectTransform::Of(Owner());
}

// Calling this directly applies the preset at once but leaves State() as it was, since the base
// keeps that value.
void ResponsiveRectTransform::SetWidescreenState(bool state) {
    (state ? _WidescreenPreset : _PortraitPreset).ApplyTo(GetRectTransform());
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
