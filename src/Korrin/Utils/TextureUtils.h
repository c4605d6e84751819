#pragma once

#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/Prelude.h"

/// Copies of textures. Of a missing one there is none, and in a run that never draws a copy stays clear.
namespace Korrin::inline Core::inline Utils::TextureUtils {

Ref<Texture> GetCopy(Texture* source, bool mipChain = false);
/// As GetCopy for a plain texture; the copy of a render texture has its size and none of its pixels.
Ref<Texture> Get2DCopy(Texture* source);

/// A still picture of what has been drawn so far.
inline Ref<Texture> ToTexture2D(RenderTexture* source, bool mipChain = false) {
    return GetCopy(source, mipChain);
}
/// Into the corner of `output`. Throws when that is too small.
void ToTexture2D(RenderTexture* source, Texture* output);

/// Whether the sprite shows only a part of its texture. In a run that never draws it has none.
bool IsSubTexture(Sprite* sprite);

/// Whether pixels can be read and written now, which only a run that draws can do.
bool ReachGpu();

}  // namespace Korrin::inline Core::inline Utils::TextureUtils
