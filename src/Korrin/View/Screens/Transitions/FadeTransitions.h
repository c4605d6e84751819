#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Scene/Layers.h"
#include "Korrin/View/Screens/Transitions/AScreenTransition.h"

namespace Engine {
class Image;
class RawImage;
class Sprite;
}  // namespace Engine

namespace Korrin {

/// Fades to a colour, changes the screen behind it, and fades back.
class FadeOutTransition final : public AScreenTransition {
    REFLECTED(FadeOutTransition);

public:
    Task<> OnOldScreenClosing(Ref<IScreenDetail> screenDetail) override;
    Task<> OnNewScreenLoaded(Ref<IScreenDetail> screenDetail) override { return {}; }
    bool DisposeOldScreenBeforeAnimation() const override { return true; }
    Task<> Animate(bool deactivateOnComplete) override;
    void Cleanup() override;

private:
    Ref<Sprite> OptionalSprite;
    Color _Color = Color::BLACK;
    float HideDuration = 0.5f;
    Ease HidingEase = Ease::OutQuad;
    float ShowDuration = 0.3f;
    Ease ShowingEase = Ease::InQuad;

    Weak<Image> _image;
};

/// Freezes the old screen as a picture, and fades that out over the new one.
class ScreenshotFadeOut final : public AScreenTransition {
    REFLECTED(ScreenshotFadeOut);

public:
    Task<> OnOldScreenClosing(Ref<IScreenDetail> screenDetail) override;
    Task<> OnNewScreenLoaded(Ref<IScreenDetail> screenDetail) override { return {}; }
    bool DisposeOldScreenBeforeAnimation() const override { return true; }
    Task<> Animate(bool deactivateOnComplete) override;
    void Cleanup() override;

private:
    Color _Color = Color::WHITE;
    int DownSample = 0;
    LayerMask ScreenshotIgnoresLayers;
    float ShowDuration = 0.3f;
    Ease ShowingEase = Ease::InQuad;

    Weak<RawImage> _image;
};

}  // namespace Korrin
