#pragma once

#include "Engine/Rendering/Bitmap.h"
#include "Engine/Rendering/Texture.h"
#include "Korrin/Prelude.h"

/// A box blur of pictures in memory. The edge pixels repeat outwards, and the result is opaque.
namespace Korrin::inline Utils::inline Helpers::BlurHelper {

/// Each iteration is a horizontal pass and a vertical one. With none the result is clear.
Bitmap Blur(const Bitmap& source, int radius, int iterations);
Bitmap OneDimensialBlur(const Bitmap& source, int radius, bool horizontal);

// The same of textures, each into a new texture of the source's size and format, or into the one given. In a run that
// never draws a texture has no pixels to read, and the result stays clear. The source keeps its pixels; a caller that
// is done with it lets go of it.
Ref<Texture> Blur(Texture& srcTex, int radius, int iterations);
Ref<Texture> OneDimensialBlur(Texture& srcTex, int radius, bool horizontal);
void OneDimensialBlur(Texture& srcTex, Texture& destText, int radius, bool horizontal);

/// These clamp the one coordinate to the picture.
Color GetPixelWithXCheck(const Bitmap& tex, int x, int y);
Color GetPixelWithYCheck(const Bitmap& tex, int x, int y);

}  // namespace Korrin::inline Utils::inline Helpers::BlurHelper
