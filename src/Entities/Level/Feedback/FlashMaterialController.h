#pragma once

#include "Entities/Prelude.h"

namespace Engine {
class Renderer;
}

namespace Entities {

/// Tells the sprites of the unit on its object when that was last hurt, for a shader that draws a flash from then on.
class FlashMaterialController final : public Component {
    REFLECTED(FlashMaterialController);

private:
    void OnFirstFrame() override { CollectRenderers(DestroyToken()); }
    void OnEnable() override;
    void OnDisable() override;
    Task<> CollectRenderers(CancellationToken token);
    void OnHealthChanged(float previous, float current);

    std::vector<Weak<Renderer>> _RenderersToFlash;
    std::vector<Weak<SceneObject>> _ParentTransformsToCollect;  ///< The sprites below these are added.
};

}  // namespace Entities
