#include "Korrin/Render/Prerendering/PrerenderData.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ObjectPrerenderDisabler, Component) {
    FIELD(_ObjectsToDisablePrerendering);
}

void ObjectPrerenderDisabler::SetObjectsActive(bool active) {
    for (const Weak<SceneObject>& object : _ObjectsToDisablePrerendering) {
        if (object) object->SetActive(active);
    }
}

}  // namespace Korrin
