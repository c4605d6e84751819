/*
 * Completes a prerender entry once its picture exists, and switches the listed objects of a
 * prerendered object off and on.
 */
#include "Korrin/Render/Prerendering/PrerenderData.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Texture.h"

namespace Korrin::inline Render::inline Prerendering {

void PrerenderData<>::SetTexture(Ref<Engine::Texture> texture) {
    Texture = std::move(texture);
    Instance = nullptr;
    // Dispatched last, so that a listener that reads the entry finds it already settled.
    TextureToken->SetTexture(Texture);
}

void PrerenderData<>::Dispose() {
    Texture = nullptr;
}

REFLECT(ObjectPrerenderDisabler, Component) {
    FIELD(_ObjectsToDisablePrerendering);
}

void ObjectPrerenderDisabler::SetObjectsActive(bool active) {
    for (const Weak<SceneObject>& object : _ObjectsToDisablePrerendering) {
        if (object) object->SetActive(active);
    }
}

}  // namespace Korrin::inline Render::inline Prerendering
