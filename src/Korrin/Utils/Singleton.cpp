/*
 * Keeps the component that woke last as the registered instance of its class: an older one is
 * destroyed first, then the new one settles in the persistent scene, is registered and initializes
 * itself.
 */
#include "Korrin/Utils/Singleton.h"

#include "Engine/Format/Strings.h"

namespace Korrin {

void ABaseSingleton::DestroyTemporarily() {
    // Set before the destruction, because OnDestroy would otherwise mark the application as
    // quitting and GetInstance would return null from then on.
    _temporaryDestroy = true;
    DestroyComponent();
}

void ABaseSingleton::OnWake() {
    Registry& registry = GetRegistry();
    if (registry.Instance && registry.Instance != this) {
        Debug::LogErrorFormat("[Singleton] An instance of \"{0}\" was already created", TypeName());
        registry.Instance->DestroyTemporarily();
    }
    Settle();
    registry.Instance = this;
    Initialize();
}

void ABaseSingleton::OnDestroy() {
    if (!_temporaryDestroy) GetRegistry().ApplicationIsQuitting = true;
}

void ABaseSingleton::Settle() {
    SceneObject& object = Owner();
    // Waking and GetInstance both come here, so a name that has the mark is left alone.
    if (!Strings::Contains(object.Name(), MARK)) object.SetName(fmt::format("{} {}", MARK, object.Name()));
    if (object.GetScene() != &Scene::Persistent()) object.MoveToScene(Scene::Persistent());
}

}  // namespace Korrin
