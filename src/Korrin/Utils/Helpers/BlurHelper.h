#pragma once

#include "Engine/Rendering/Bitmap.h"
#include "Korrin/Prelude.h"

/// A box blur of pictures in memory. The edge pixels repeat outwards, and the result is opaque.
namespace Korrin::BlurHelper {

/// Each iteration is a horizontal pass and a vertical one. With none the result is clear.
Bitmap Blur(const Bitmap& source, int radius, int iterations);
Bitmap OneDimensialBlur(const Bitmap& source, int radius, bool horizontal);

/// These clamp the one coordinate to the picture.
Color GetPixelWithXCheck(const Bitmap& tex, int x, int y);
Color GetPixelWithYCheck(const Bitmap& tex, int x, int y);

}  // namespace Korrin::BlurHelper
