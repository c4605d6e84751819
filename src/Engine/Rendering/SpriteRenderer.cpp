#include "Engine/Rendering/SpriteRenderer.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

REFLECT(SpriteRenderer, Renderer) {
    FIELD(_Sprite);
    FIELD(PixelsPerUnit);
    FIELD(FacesCamera);
    FIELD(Additive);
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    if (!_Sprite) return std::nullopt;
    return ToWorld(Bounds::FromSize({}, {Size(), 0}));
}

void SpriteRenderer::Submit(DrawList& list) const {
    if (!_Sprite) return;
    const Vector2 half = Size() * Vector2(Owner().WorldScale()) / 2.0f;
    const Vector3 right = FacesCamera ? list.ViewRight() : Owner().Right();
    const Vector3 up = FacesCamera ? list.ViewUp() : Owner().Up();
    list.AddSprite({Owner().Position(), right * half.x, up * half.y}, FadedTint(),
                   {.Additive = Additive, .Order = SortingOrder}, *_Sprite);
}

}  // namespace Engine
