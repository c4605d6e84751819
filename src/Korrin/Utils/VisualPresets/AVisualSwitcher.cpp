/*
 * Holds what switchers do regardless of their id type: finding a target, ordering and copying.
 * FilterTarget and ShareElementsWith supply the typed parts.
 */
#include "Korrin/Utils/VisualPresets/AVisualSwitcher.h"

#include "Engine/Reflection/Clone.h"

namespace Korrin {

REFLECT(AVisualSwitcher<>, Object) {}

Object* AVisualSwitcher<>::FindTarget(Object* object) const {
    if (!object || FilterTarget(*object)) return object;
    const auto* sceneObject = Cast<SceneObject>(object);
    if (!sceneObject) return nullptr;
    for (const Ref<Component>& component : sceneObject->Components()) {
        if (FilterTarget(*component)) return component.AsObject();
    }
    return nullptr;
}

int AVisualSwitcher<>::CompareTo(const IVisualSwitcher* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    // Yields -1, 0 or 1 without a subtraction that could overflow.
    return (SortOrder() > other->SortOrder()) - (SortOrder() < other->SortOrder());
}

Ref<IVisualSwitcher> AVisualSwitcher<>::GetCopy() const {
    const Ref<AVisualSwitcher> copy = Clone(*this);
    // The handles are copied, so a change to an element shows in both switchers.
    ShareElementsWith(*copy);
    return copy;
}

}  // namespace Korrin
