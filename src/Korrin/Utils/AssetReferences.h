#pragma once

#include "Engine/Assets/AssetReference.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Scene/Scene.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline AssetReferences {

/// Helpers for references that are loaded on demand.
namespace AssetReferenceExtensions {

/// For log lines; loads nothing.
template <class T, class Part>
std::string GetAssetNameIfAvailable(const AssetReference<T, Part>& reference) {
    const std::string& key = reference.Key();
    if (key.empty()) return "NULL";
    return reference.IsLoaded() ? key.substr(key.rfind('/') + 1) : "guid: " + key + " (not loaded)";
}

/// Null unless it is a template that has been loaded.
template <class T>
Ref<SceneObject> LoadedObject(const AssetReference<T>& reference) {
    return reference.IsLoaded() ? Assets::TryLoad<SceneObject>(reference.Key()) : nullptr;
}

}  // namespace AssetReferenceExtensions

/// Loads a scene a frame after it starts.
class AwakeAsyncSceneLoader final : public Component {
    REFLECTED(AwakeAsyncSceneLoader);

public:
    /// Opens the scene that was only being loaded.
    void Activate() { _ActivateOnLoad = true; }

private:
    void OnFirstFrame() override { LoadRoutine(DestroyToken()); }
    Task<> LoadRoutine(CancellationToken token);

    AssetReference<SceneAsset> _SceneToLoad;
    LoadSceneMode _LoadSceneMode = LoadSceneMode::Single;
    bool _ActivateOnLoad = true;
};

}  // namespace Korrin::inline AssetReferences
