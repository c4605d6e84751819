#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

/// An authored scene: a file with a `scene:` list of root objects. Name one with AssetReference<SceneAsset>, and open
/// it by its key with Scene::Load.
class SceneAsset final : public Asset {
    REFLECTED(SceneAsset);

public:
    Ref<SceneObject> Prototype;  ///< Its children are the scene's roots.
};

}  // namespace Engine
