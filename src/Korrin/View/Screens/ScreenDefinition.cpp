/*
 * Registers the authored screen definitions with reflection, so that their fields can be filled
 * from content, and gives each kind of definition its behaviour. GetNewScreenDetail pairs an asset
 * or legacy definition with the detail that manages its scene. LoadScene opens the bare scene
 * without a detail, and both versions end in NotFound when no scene results.
 */
#include "Korrin/View/Screens/ScreenDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/AssetReferences.h"
#include "Korrin/View/Screens/ScreenDetail.h"

namespace Korrin {

REFLECT(ScreenDefinition, SavedDefinition) {
    FIELD(_ID);
    FIELD(_PreloadType);
}

REFLECT(AssetScreenDefinition, ScreenDefinition) {
    type.With(AssetMenu("Korrin/Screen/ScreenDefinition", "ScreenDefinition"));
    FIELD(_SceneAsset);
}

REFLECT(LegacyScreenDefinition, ScreenDefinition) {
    type.With(AssetMenu("Korrin/Screen/LegacyScreenDefinition", "ScreenDefinition"));
    FIELD(_ScenePath);
}

REFLECT(ScreenDefinitionsTranslator, ADefinitionsTranslator) {}

std::string IAssetScreenDefinition::GetSceneAssetName() const {
    return AssetReferenceExtensions::GetAssetNameIfAvailable(GetSceneAsset());
}

Ref<IScreenDetail> IAssetScreenDefinition::GetNewScreenDetail() {
    return New<AssetScreenDetail>(*this);
}

Ref<IScreenDetail> ILegacyScreenDefinition::GetNewScreenDetail() {
    return New<LegacyScreenDetail>(*this);
}

ScreenLoadingException ScreenDefinition::NotFound() const {
    return ScreenLoadingException("Cannot find loaded scene '{}' (ID:{})", GetSceneAssetName(), ID());
}

Task<Weak<Scene>> AssetScreenDefinition::LoadScene(LoadSceneMode loadSceneMode) {
    const std::string key = _SceneAsset.Key();
    Weak<Scene> scene;
    // An empty key, an unknown asset and a load that yields nothing all leave `scene` null, so the
    // one check below covers them.
    if (!key.empty() && Assets::TryLoad<SceneAsset>(key)) scene = co_await Scene::LoadAsync(key, loadSceneMode);
    if (!scene) throw NotFound();
    co_return scene;
}

Task<Weak<Scene>> LegacyScreenDefinition::LoadScene(LoadSceneMode loadSceneMode) {
    const std::string key = LegacyScreenDetail::FindSceneKey(_ScenePath);
    if (Assets::TryLoad<SceneAsset>(key)) {
        co_await Scene::LoadAsync(key, loadSceneMode);
    } else {
        // Without such an asset nothing is loaded, but a scene already open under that name can
        // still be found below.
        co_await NextFrame();
    }
    const std::vector<Ref<Scene>> open = Scene::All();
    for (auto scene = open.rbegin(); scene != open.rend(); ++scene) {
        if ((*scene)->Name() == _ScenePath || (*scene)->Key() == key) co_return scene->Get();
    }
    throw NotFound();
}

bool ARuntimeScreenDefinition::Equals(const IScreenDefinition& other) const {
    // The exact classes are compared, so an asset screen and a legacy screen that share an id are
    // not equal.
    return typeid(other) == typeid(*this) && other.ID() == _id;
}

}  // namespace Korrin
