#pragma once

#include "Engine/Signals/Promise.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/View/Windows/Blur/WindowBlurredBackground.h"

namespace Korrin {

using WindowBlurPromise = Promise<Ref<RenderTexture>>;

/// Hands out blurred screenshots with the game's common settings, just before the frame is drawn.
class RenderPipelineBlurScreenShotService final : public AServiceManager<RenderPipelineBlurScreenShotService> {
    REFLECTED(RenderPipelineBlurScreenShotService);

public:
    /// Of the screen as it is now; null while blurred backgrounds are turned off.
    Ref<WindowBlurPromise> WhenBlurRTReady();
    void EnqueueBlur() { WhenBlurRTReady(); }
    /// Those still to be fulfilled.
    const std::vector<Ref<WindowBlurPromise>>& BlurPromises() const { return _blurPromises; }

    bool TurnOffBlurredBackgrounds = false;
    /// For authoring tools; the service draws into textures of its own.
    Ref<RenderTexture> TargetRT;

private:
    Task<> Deliver(Ref<WindowBlurPromise> promise, Ref<RenderTexture> picture);

    std::vector<Ref<WindowBlurPromise>> _blurPromises;
    /// The engine's own blur shader, with the common settings.
    Ref<Material> _blurMaterial = New<Material>();
};

/// A background that comes from the screenshot service, and stays empty without one.
class RenderPipelineWindowBlurController final : public AWindowBlurredBackground {
    REFLECTED(RenderPipelineWindowBlurController);

public:
    void CreateBackground() override;
    void ReleaseBackground() override;

private:
    void OnDestroy() override { ReleaseBackground(); }
    void Show(const Ref<RenderTexture>& picture);

    Weak<WindowBlurPromise> _awaited;
};

}  // namespace Korrin
