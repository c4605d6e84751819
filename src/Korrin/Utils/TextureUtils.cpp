/*
 * Copies textures by reading the source's pixels back and writing them at the output's origin, and
 * tells whether a sprite covers less than its whole texture. Whatever touches pixels asks ReachGpu
 * first, so a run that does not draw skips that work.
 */
#include "Korrin/Utils/TextureUtils.h"

#include "Engine/Rendering/Graphics.h"

namespace Korrin::inline Core::inline Utils::TextureUtils {

bool ReachGpu() {
    if (Graphics::DrawsOnDemand()) Gpu::RequireContext();
    return Graphics::DrawsOnDemand();
}

namespace {

void CopyPixels(Texture& source, Texture& output) {
    if (ReachGpu()) output.Write({0, 0}, source.Size(), source.Read().Bytes);
}

}  // namespace

Ref<Texture> GetCopy(Texture* source, bool mipChain) {
    if (!source) return nullptr;
    const Ref<Texture> copy = New<Texture>(source->Size(), TextureFormat::Rgba, mipChain);
    CopyPixels(*source, *copy);
    return copy;
}

Ref<Texture> Get2DCopy(Texture* source) {
    if (!source) return nullptr;
    if (!Cast<RenderTexture>(source)) return GetCopy(source);
    return New<Texture>(source->Size(), TextureFormat::Rgba);
}

void ToTexture2D(RenderTexture* source, Texture* output) {
    if (!source || !output) return;
    // Checked before the GPU is asked for, so a 64 x 32 source and a 64 x 16 output throw even in
    // a run that does not draw.
    if (output->Width() < source->Width() || output->Height() < source->Height()) {
        throw Exception("A texture of {} x {} pixels is too small", output->Width(), output->Height());
    }
    CopyPixels(*source, *output);
}

bool IsSubTexture(Sprite* sprite) {
    // A default region's Uv stands for the whole texture.
    return sprite && ReachGpu() && sprite->Region().Uv != SpriteRegion().Uv;
}

}  // namespace Korrin::inline Core::inline Utils::TextureUtils
