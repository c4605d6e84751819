/*
 * Passes one object on to a list of children, where an entry may be a display, a scene object
 * carrying displays, or something else that is skipped.
 */
#include "Korrin/CustomUI/AtomicDisplay.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ParentAtomicDisplay, AViewBehaviour) {
    FIELD(_ChildDisplays);
}

REFLECT(AChildAtomicDisplay<>, AViewBehaviour) {}

void ParentAtomicDisplay::DisplayObject(Object* target) {
    for (const Weak<Object>& child : _ChildDisplays) {
        if (auto* display = Cast<IAtomicDisplay<>>(child.Get())) display->DisplayObject(target);
        const auto* object = Cast<SceneObject>(child.Get());
        if (!object) continue;
        for (IAtomicDisplay<>* display : object->GetComponents<IAtomicDisplay<>>()) {
            // A listed scene object may carry this very display, which would then call itself
            // without end.
            if (display != this) display->DisplayObject(target);
        }
    }
}

}  // namespace Korrin
