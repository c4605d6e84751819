/*
 * Fills a raw image with a blurred capture and takes it out again. Creating a background makes a
 * new texture, while the per-frame update redraws the one already shown. While enabled, the
 * component also listens to the capture signals and turns its image white for the length of a
 * background's capture. Disabling ends the listening but keeps the picture, which goes on release
 * or destruction.
 */
#include "Korrin/View/Windows/Blur/WindowBlurredBackground.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Windows/BaseWindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(AWindowBlurredBackground, Component) {}

REFLECT(WindowBlurredBackground, AWindowBlurredBackground) {
    FIELD(_BlurMaterial);
    FIELD(_Downsample).Min(0).Max(4);
    FIELD(_Iterations).Min(0).Max(8);
    FIELD(_KernelSize);
    FIELD(_Interpolation).Min(0).Max(1);
    FIELD(_GammaCorrection);
    FIELD(_LayerMask);
    FIELD(_UpdateEachFrame);
    FIELD(_RunInEditor);
    FIELD(_CreateOnEnable);
}

RawImage& AWindowBlurredBackground::GetImage() const {
    return Owner().GetOrAddComponent<RawImage>();
}

void AWindowBlurredBackground::ReleaseShownTexture() {
    // Looked up without GetImage, which would add a raw image merely to empty it.
    auto* image = GetComponent<RawImage>();
    if (!image) return;
    // Only a render texture can be on the list of those handed out; another kind is just taken off
    // the image.
    if (auto* texture = Cast<RenderTexture>(image->GetTexture().Get()))
        CachedRenderTextures::ReleaseBackground(*texture);
    image->SetTexture(nullptr);
}

void WindowBlurredBackground::CreateBackground() {
    if (!_BlurMaterial) {
        const WindowDetail* window = WindowManager::GetParentWindowDetail(Owner());
        Debug::LogError(fmt::format("[{}] BlurMaterial is null in window '{}'", TypeName(),
                                    window ? window->GetWindowDefinition()->ID() : std::string()),
                        this);
        return;
    }
    GetImage().SetTexture(CachedRenderTextures::CreateBackground(_BlurMaterial.Get(), Settings()));
}

void WindowBlurredBackground::OnEnable() {
    // Runs before the listeners are added, so this capture does not call RemoveTint on this
    // component.
    if (_CreateOnEnable) CreateBackground();
    using namespace CachedRenderTextures;
    SignalWillRenderBlurredBackground().AddListener(this, &WindowBlurredBackground::RemoveTint);
    SignalBlurredBackgroundRenderingFinished().AddListener(this, &WindowBlurredBackground::RestoreTint);
}

void WindowBlurredBackground::OnDestroy() {
    ReleaseBackground();
    _BlurMaterial = nullptr;
}

void WindowBlurredBackground::OnDisable() {
    using namespace CachedRenderTextures;
    SignalWillRenderBlurredBackground().RemoveListener(this, &WindowBlurredBackground::RemoveTint);
    SignalBlurredBackgroundRenderingFinished().RemoveListener(this, &WindowBlurredBackground::RestoreTint);
}

// Otherwise every further window would darken the world once more.
void WindowBlurredBackground::RemoveTint() {
    _previousTint = GetImage().GetColor();
    GetImage().SetColor(Color::WHITE);
}

void WindowBlurredBackground::RestoreTint() {
    GetImage().SetColor(_previousTint);
}

void WindowBlurredBackground::OnFrameUpdate() {
    if (!_UpdateEachFrame) return;
    const auto texture = Cast<RenderTexture>(GetImage().GetTexture());
    if (!texture) return;

    const auto* window = GetComponentInParent<BaseWindowController>();
    // The group sits on the window's root if there is one, so that the whole window, and not just
    // the background, stays out of its own picture. The old alpha comes back right after the
    // capture.
    auto& group = (window ? window->Owner() : Owner()).GetOrAddComponent<CanvasGroup>();
    const float alpha = group.Alpha();
    group.SetAlpha(0);
    CachedRenderTextures::CreateBackground(*texture, _BlurMaterial.Get(), Settings());
    group.SetAlpha(alpha);
}

}  // namespace Korrin
