/*
 * Places its sprite through the same PlaceOn as the sprite renderers and hands it to the draw list
 * with the cutoff; without a sprite it adds nothing.
 */
#include "Engine/Rendering/SpriteMask.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/SpriteRenderer.h"

namespace Engine {

REFLECT(SpriteMask, Renderer) {
    FIELD(_Sprite);
    FIELD(_Size);
    FIELD(Pivot);
    FIELD(PixelsPerUnit);
    FIELD(AlphaCutoff).Min(0).Max(1);
}

void SpriteMask::Submit(DrawList& list) const {
    if (!_Sprite) return;
    list.AddMask(SpriteRenderer::PlaceOn(Owner(), Size(), Pivot, Owner().Right(), Owner().Up()), *_Sprite, AlphaCutoff);
}

}  // namespace Engine
