/*
 * Loads a scene shortly after start or, with activation off, preloads its asset and holds the
 * scene back until Activate is called.
 */
#include "Korrin/Utils/AssetReferences.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"

namespace Korrin::inline AssetReferences {

REFLECT(AwakeAsyncSceneLoader, Component) {
    FIELD(_SceneToLoad).Required();
    FIELD(_LoadSceneMode);
    FIELD(_ActivateOnLoad);
}

Task<> AwakeAsyncSceneLoader::LoadRoutine(CancellationToken token) {
    co_await NextFrame(token);
    if (!_ActivateOnLoad) co_await _SceneToLoad.LoadAsync();
    // Reads the live flag, so an Activate during the preload still counts.
    co_await Until([this] { return _ActivateOnLoad; }, token);
    co_await Scene::LoadAsync(_SceneToLoad.Key(), _LoadSceneMode);
}

}  // namespace Korrin::inline AssetReferences
