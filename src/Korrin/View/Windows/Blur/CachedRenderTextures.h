#pragma once

#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Scene/Layers.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// How far one iteration of a blur reaches.
enum class BlurKernelSize { Small, Medium, Big };

/// How the screen is captured and blurred.
struct BlurSettings {
    int Downsample = 2;  ///< The picture is halved this many times.
    int Iterations = 2;
    BlurKernelSize KernelSize = BlurKernelSize::Medium;
    float Interpolation = 1;  ///< 0..1: how much the reach grows with each iteration.
    bool GammaCorrection = false;
    LayerMask Layers = LayerMask::Everything();
};

/// Pictures of what the cameras show; overlay canvases are not in them. A picture is freed with its last handle.
namespace CachedRenderTextures {

using BlurKernelSize = Korrin::BlurKernelSize;

/// An empty texture of that size. It counts as handed out until it is released. Our render textures always carry a
/// depth buffer and are never scaled by the engine, so the size is all there is to ask for.
Ref<RenderTexture> GetRenderTexture(int width, int height);
/// Of the screen's size, halved that many times (0 to 4).
Ref<RenderTexture> GetRenderTexture(int downsample);
/// Those handed out and not released yet, while they live.
std::vector<Ref<RenderTexture>> ActiveRenderTextures();
// The texture is no longer handed out; it is freed with its last handle.
void ReleaseBackground(RenderTexture& renderTexture);
void ReleaseScreenshot(RenderTexture& renderTexture);

/// The material's shader draws the blur's passes (see Graphics::Blur). Without one: an error, and no picture.
Ref<RenderTexture> CreateBackground(Material* blurMaterial, const BlurSettings& settings);
bool CreateBackground(RenderTexture& texture, Material* blurMaterial, const BlurSettings& settings);
inline Ref<RenderTexture> CreateBackground(Material* blurMaterial, int downsample, int iterations,
                                           BlurKernelSize kernelSize, float interpolation, bool gammaCorrection,
                                           LayerMask cameraLayerMask) {
    return CreateBackground(blurMaterial,
                            {downsample, iterations, kernelSize, interpolation, gammaCorrection, cameraLayerMask});
}
inline bool CreateBackground(RenderTexture& texture, Material* blurMaterial, int downsample, int iterations,
                             BlurKernelSize kernelSize, float interpolation, bool gammaCorrection,
                             LayerMask cameraLayerMask) {
    return CreateBackground(texture, blurMaterial,
                            {downsample, iterations, kernelSize, interpolation, gammaCorrection, cameraLayerMask});
}

/// The blur material's float that each iteration sets before its passes: (iteration + 1) x interpolation, for a shader
/// of its own that wants to know how far the iteration reaches.
inline const std::string RadiusID = "_Radius";

/// The shader switch that blurs in linear light; a capture leaves it as its settings asked.
inline const std::string GammaCorrectionKeyword = "GAMMA_CORRECTION";

/// Only cameras on those layers take part, and they draw only those layers.
Ref<RenderTexture> CreateScreenshot(int downsample = 0, bool gammaCorrection = false,
                                    LayerMask layers = LayerMask::Everything());
bool CreateScreenshot(RenderTexture& texture, bool gammaCorrection = false, LayerMask layers = LayerMask::Everything());

// Raised around the capture of a background, for what must look different in it.
Signal<>& SignalWillRenderBlurredBackground();
Signal<>& SignalBlurredBackgroundRenderingFinished();

}  // namespace CachedRenderTextures

}  // namespace Korrin
