/*
 * Keeps the list of further objects whose components are to be loaded, each added once by address.
 */
#include "Korrin/Loader/TemplateChildLoadableProvider.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(TemplateChildLoadableProvider, Component) {
    FIELD(_LoadableObjects);
}

void TemplateChildLoadableProvider::Add(SceneObject& object) {
    // GetLoadableComponents does not filter repeats, so a second entry would return the object's
    // components twice.
    if (!Contains(object)) _LoadableObjects.emplace_back(&object);
}

bool TemplateChildLoadableProvider::Contains(const SceneObject& object) const {
    return std::ranges::count(_LoadableObjects, &object, &Weak<SceneObject>::Get) > 0;
}

}  // namespace Korrin
