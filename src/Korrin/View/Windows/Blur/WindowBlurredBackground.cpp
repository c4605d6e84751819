#include "Korrin/View/Windows/Blur/WindowBlurredBackground.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Korrin {

REFLECT(AWindowBlurredBackground, Component) {}

REFLECT(WindowBlurredBackground, AWindowBlurredBackground) {
    FIELD(_Downsample);
    FIELD(_Iterations);
    FIELD(_KernelSize);
    FIELD(_Interpolation);
    FIELD(_GammaCorrection);
    FIELD(_LayerMask);
    FIELD(_UpdateEachFrame);
    FIELD(_CreateOnEnable);
}

RawImage& AWindowBlurredBackground::GetImage() const {
    return Owner().GetOrAddComponent<RawImage>();
}

void AWindowBlurredBackground::ReleaseBackground() {
    if (auto* image = GetComponent<RawImage>()) image->SetTexture(nullptr);
}

void WindowBlurredBackground::CreateBackground() {
    GetImage().SetTexture(CachedRenderTextures::CreateBackground(Settings()));
}

void WindowBlurredBackground::OnEnable() {
    if (_CreateOnEnable) CreateBackground();
    using namespace CachedRenderTextures;
    SignalWillRenderBlurredBackground().AddListener(this, &WindowBlurredBackground::RemoveTint);
    SignalBlurredBackgroundRenderingFinished().AddListener(this, &WindowBlurredBackground::RestoreTint);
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
    auto& group = (window ? window->Owner() : Owner()).GetOrAddComponent<CanvasGroup>();
    const float alpha = group.Alpha();
    group.SetAlpha(0);
    CachedRenderTextures::CreateBackground(*texture, Settings());
    group.SetAlpha(alpha);
}

}  // namespace Korrin
