#include "Korrin/View/Screens/ScreenDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Screens/ScreenDetail.h"

namespace Korrin {

REFLECT(ScreenDefinition, SavedDefinition) {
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
    const std::string& key = GetSceneAsset().Key();
    return key.empty() ? "NULL" : key.substr(key.rfind('/') + 1);
}

Ref<IScreenDetail> IAssetScreenDefinition::GetNewScreenDetail() {
    return New<AssetScreenDetail>(*this);
}

Ref<IScreenDetail> ILegacyScreenDefinition::GetNewScreenDetail() {
    return New<LegacyScreenDetail>(*this);
}

Task<Weak<Scene>> ScreenDefinition::LoadScene(LoadSceneMode loadSceneMode) {
    co_await NextFrame();
    co_return &GetNewScreenDetail()->OpenScene(loadSceneMode);
}

bool ARuntimeScreenDefinition::Equals(const IScreenDefinition& other) const {
    return typeid(other) == typeid(*this) && other.ID() == _id;
}

}  // namespace Korrin
