/*
 * Blurs a picture by averaging along rows and then along columns. The work is done on bitmaps in
 * memory; the texture versions read the source once, call the bitmap version and write the outcome
 * back. A running sum makes the cost of a pixel independent of the radius. Coordinates beyond the
 * picture are clamped, so the window has the same width at the edges as in the middle.
 */
#include "Korrin/Utils/Helpers/BlurHelper.h"

#include <stdexcept>

#include "Engine/Math/Math.h"
#include "Korrin/Utils/TextureUtils.h"

namespace Korrin::inline Utils::inline Helpers::BlurHelper {

namespace {

void SetOpaquePixel(Bitmap& picture, int x, int y, Color color) {
    const uint32_t rgba = color.WithAlpha(1).ToRgba8();
    // Four bytes a pixel, row after row, with red first. The cast comes before the product so that
    // it is not computed as an int.
    const size_t start = (static_cast<size_t>(y) * picture.Size.x + x) * 4;
    for (int channel = 0; channel < 4; ++channel) picture.Bytes[start + channel] = rgba >> 8 * channel & 0xFF;
}

/// A one-channel texture takes the red of each pixel.
void WriteInto(Texture& texture, const Bitmap& picture) {
    if (texture.Format() == TextureFormat::Rgba) return texture.Write({0, 0}, picture.Size, picture.Bytes);
    std::vector<uint8_t> reds(picture.Bytes.size() / 4);
    for (size_t pixel = 0; pixel < reds.size(); ++pixel) reds[pixel] = picture.Bytes[pixel * 4];
    texture.Write({0, 0}, picture.Size, reds);
}

}  // namespace

Bitmap Blur(const Bitmap& source, int radius, int iterations) {
    Bitmap result = iterations < 1 ? Bitmap(source.Size) : source;
    // A pass along each axis equals one average over a square, apart from rounding. Each iteration
    // starts from the result of the one before and so widens the blur.
    for (int i = 0; i < iterations; ++i)
        result = OneDimensialBlur(OneDimensialBlur(result, radius, true), radius, false);
    return result;
}

Bitmap OneDimensialBlur(const Bitmap& source, int radius, bool horizontal) {
    // A negative radius would make the width below negative too.
    if (radius < 0) throw std::out_of_range("The radius of a blur cannot be negative");
    Bitmap result(source.Size);
    // An empty picture has no edge pixel to clamp to, so it must leave before the first read.
    if (result.Bytes.empty()) return result;

    const int length = horizontal ? source.Size.x : source.Size.y;
    const int lineCount = horizontal ? source.Size.y : source.Size.x;
    const auto width = static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lineCount; ++line) {
        // Only the coordinate along the line can leave the picture, so only that one is clamped.
        const auto pixel = [&](int at) {
            return horizontal ? GetPixelWithXCheck(source, at, line) : GetPixelWithYCheck(source, line, at);
        };
        Color sum = Color::CLEAR;
        // Fills the window around pixel 0. The places before the start repeat the first pixel.
        for (int at = -radius; at <= radius; ++at) sum = sum + pixel(at);
        for (int at = 0; at < length; ++at) {
            const Color average{sum.r / width, sum.g / width, sum.b / width, 1};
            SetOpaquePixel(result, horizontal ? at : line, horizontal ? line : at, average);
            // Moves the window on by one, after the average was written. With radius 1 and values
            // 10, 20, 60 the sums are 10+10+20=40, then 40+60-10=90, then 90+60-10=140, each
            // divided by 3.
            sum = sum + pixel(at + radius + 1) - pixel(at - radius);
        }
    }
    return result;
}

Ref<Texture> Blur(Texture& srcTex, int radius, int iterations) {
    const Ref<Texture> result = New<Texture>(srcTex.Size(), srcTex.Format());
    // Without a GPU the new texture is returned as it was made, so the caller gets a texture of
    // the right size either way.
    if (TextureUtils::ReachGpu()) WriteInto(*result, Blur(srcTex.Read(), radius, iterations));
    return result;
}

Ref<Texture> OneDimensialBlur(Texture& srcTex, int radius, bool horizontal) {
    const Ref<Texture> result = New<Texture>(srcTex.Size(), srcTex.Format());
    OneDimensialBlur(srcTex, *result, radius, horizontal);
    return result;
}

void OneDimensialBlur(Texture& srcTex, Texture& destText, int radius, bool horizontal) {
    // Leaves destText untouched when there is nothing to read.
    if (!TextureUtils::ReachGpu()) return;
    WriteInto(destText, OneDimensialBlur(srcTex.Read(), radius, horizontal));
}

Color GetPixelWithXCheck(const Bitmap& tex, int x, int y) {
    return tex.At(Math::Clamp(x, 0, tex.Size.x - 1), y);
}

Color GetPixelWithYCheck(const Bitmap& tex, int x, int y) {
    return tex.At(x, Math::Clamp(y, 0, tex.Size.y - 1));
}

}  // namespace Korrin::inline Utils::inline Helpers::BlurHelper
