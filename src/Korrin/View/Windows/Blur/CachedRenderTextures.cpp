/*
 * Captures what the cameras show into a render texture and, for a background, blurs that texture
 * in place. The overloads that return a texture get one from GetRenderTexture and pass it to those
 * that draw into a given texture. A background's capture is framed by two signals, and the blur
 * follows in growing steps; a screenshot raises no signals and stays sharp. A shared weak list
 * records the textures handed out, and releasing one takes it off that list without freeing it.
 */
#include "Korrin/View/Windows/Blur/CachedRenderTextures.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/Shader.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

namespace {

struct CaptureSignals {
    Signal<> WillRender;
    Signal<> Finished;
    std::vector<Weak<RenderTexture>> ActiveRenderTextures;
};

EngineLocal<CaptureSignals> signals;

/// In pixels of the downsampled picture.
float ReachOf(BlurKernelSize kernel) {
    return kernel == BlurKernelSize::Small ? 2 : kernel == BlurKernelSize::Medium ? 3 : 5;
}

void RenderCameras(RenderTexture& texture, LayerMask layers) {
    for (Camera* camera : Camera::All()) {
        // The layer tested here is that of the camera's own object; what the camera draws is
        // narrowed separately below.
        if (camera->IsOverlay || camera->TargetTexture || !layers.Contains(camera->Owner().Layer())) continue;
        // The narrowed mask is meant for this one draw. Without the restore below, the camera
        // would go on missing layers in normal frames.
        const LayerMask own = std::exchange(camera->CullingMask, camera->CullingMask & layers);
        Guarded([&] { Graphics::RenderCamera(*camera, texture); }, camera);
        camera->CullingMask = own;
    }
}

}  // namespace

Ref<RenderTexture> CachedRenderTextures::GetRenderTexture(int downsample) {
    const int shift = std::clamp(downsample, 0, 4);
    // Each shift halves and rounds down: 1080 rows become 270 at a downsample of 2, and 67 at 4.
    return GetRenderTexture(Screen::Width() >> shift, Screen::Height() >> shift);
}

Ref<RenderTexture> CachedRenderTextures::GetRenderTexture(int width, int height) {
    // A side of zero or less is raised to one pixel.
    const Ref<RenderTexture> texture = New<RenderTexture>(Vector2Int(std::max(width, 1), std::max(height, 1)));
    // One that went unreleased is forgotten with its last handle.
    std::vector<Weak<RenderTexture>>& active = signals->ActiveRenderTextures;
    std::erase_if(active, [](const Weak<RenderTexture>& listed) { return !listed; });
    if (active.capacity() == 0) active.reserve(2);  // a background and a screenshot at most, as a rule
    active.emplace_back(texture);
    return texture;
}

std::vector<Ref<RenderTexture>> CachedRenderTextures::ActiveRenderTextures() {
    std::vector<Ref<RenderTexture>> active;
    for (const Weak<RenderTexture>& texture : signals->ActiveRenderTextures) {
        if (texture) active.emplace_back(texture.Get());
    }
    return active;
}

void CachedRenderTextures::ReleaseBackground(RenderTexture& renderTexture) {
    std::erase(signals->ActiveRenderTextures, Weak<RenderTexture>(&renderTexture));
}

void CachedRenderTextures::ReleaseScreenshot(RenderTexture& renderTexture) {
    ReleaseBackground(renderTexture);
}

Ref<RenderTexture> CachedRenderTextures::CreateBackground(Material* blurMaterial, const BlurSettings& settings) {
    if (!blurMaterial) {
        Debug::LogError("[CachedRenderTextures].CreateBackground() blurMaterial is null!");
        return nullptr;
    }
    const Ref<RenderTexture> texture = GetRenderTexture(settings.Downsample);
    CreateBackground(*texture, blurMaterial, settings);
    return texture;
}

bool CachedRenderTextures::CreateBackground(RenderTexture& texture, Material* blurMaterial,
                                            const BlurSettings& settings) {
    if (!blurMaterial) {
        Debug::LogError("[CachedRenderTextures].CreateBackground() blurMaterial is null!");
        return false;
    }
    Guarded([] { signals->WillRender.Dispatch(); });
    RenderCameras(texture, settings.Layers);
    // The capture is over here, so listeners can undo their changes before the blur, which works
    // on the texture alone.
    Guarded([] { signals->Finished.Dispatch(); });
    Shader::SetGlobalKeyword(GammaCorrectionKeyword, settings.GammaCorrection);
    for (int iteration = 1; iteration <= settings.Iterations; ++iteration) {
        // The reach grows linearly. With the default settings the two iterations have radii 1 and
        // 2, and the medium kernel makes them reach 3 and 6 pixels. An interpolation of 0 gives a
        // reach of 0, and without iterations the capture stays unblurred.
        const float radius = static_cast<float>(iteration) * settings.Interpolation;
        blurMaterial->SetFloat(RadiusID, radius);
        Graphics::Blur(texture, 1, ReachOf(settings.KernelSize) * radius, blurMaterial);
    }
    return true;
}

Ref<RenderTexture> CachedRenderTextures::CreateScreenshot(int downsample, bool gammaCorrection, LayerMask layers) {
    const Ref<RenderTexture> texture = GetRenderTexture(downsample);
    CreateScreenshot(*texture, gammaCorrection, layers);
    return texture;
}

bool CachedRenderTextures::CreateScreenshot(RenderTexture& texture, bool gammaCorrection, LayerMask layers) {
    RenderCameras(texture, layers);
    Shader::SetGlobalKeyword(GammaCorrectionKeyword, gammaCorrection);
    return true;
}

Signal<>& CachedRenderTextures::SignalWillRenderBlurredBackground() {
    return signals->WillRender;
}

Signal<>& CachedRenderTextures::SignalBlurredBackgroundRenderingFinished() {
    return signals->Finished;
}

}  // namespace Korrin
