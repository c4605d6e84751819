/*
 * Covers a change of screen with a full-screen picture that then fades away. One transition raises
 * a colour or sprite to opaque before the change and fades it after; the other shows a screenshot
 * of the old screen at once. Both get the shared picture in OnOldScreenClosing and use it in
 * Animate, so the calls must come in that order. Cleanup hides whatever is left showing.
 */
#include "Korrin/View/Screens/Transitions/FadeTransitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/View/Screens/Transitions/ScreenTransitionUtils.h"

namespace Korrin {

REFLECT(FadeOutTransition, AScreenTransition) {
    type.With(AssetMenu("Korrin/View/ScreenTransition/Fade Out", "FadeOutTransition"));
    FIELD(OptionalSprite);
    FIELD(_Color);
    FIELD(HideDuration);
    FIELD(HidingEase);
    FIELD(ShowDuration);
    FIELD(ShowingEase);
}

REFLECT(ScreenshotFadeOut, AScreenTransition) {
    type.With(AssetMenu("Korrin/View/ScreenTransition/Screenshot Fade Out", "ScreenshotFadeOutTransition"));
    FIELD(_Color);
    FIELD(DownSample);
    FIELD(ScreenshotIgnoresLayers);
    FIELD(ShowDuration);
    FIELD(ShowingEase);
}

Task<> FadeOutTransition::OnOldScreenClosing(Ref<IScreenDetail>) {
    _image = &ScreenTransitionUtils::GetOrCreateImage();
    _image->SetSprite(OptionalSprite);
    _image->SetPreserveAspect(false);
    // Starts at alpha 0, so that enabling the picture doesn't flash over the old screen. The fade
    // supplies the alpha, so the authored one has no effect.
    _image->SetColor(_Color.WithAlpha(0));
    _image->SetEnabled(true);
    return Play(HideDuration, HidingEase, [this](float value) { _image->SetColor(_Color.WithAlpha(value)); });
}

Task<> FadeOutTransition::Animate(bool) {
    co_await Play(ShowDuration, ShowingEase, [this](float value) { _image->SetAlpha(1 - value); });
    // Checked again after the wait, since a weak reference can go empty meanwhile.
    if (_image) _image->SetEnabled(false);
}

void FadeOutTransition::Cleanup() {
    AScreenTransition::Cleanup();
    if (_image) _image->SetEnabled(false);
}

Task<> ScreenshotFadeOut::OnOldScreenClosing(Ref<IScreenDetail>) {
    _image = &ScreenTransitionUtils::ShowScreenshot(_Color.WithAlpha(1), DownSample, ScreenshotIgnoresLayers);
    return {};
}

Task<> ScreenshotFadeOut::Animate(bool) {
    co_await Play(ShowDuration, ShowingEase, [this](float value) { _image->SetAlpha(1 - value); });
    // The picture is let go as soon as it has faded, not when the change is put away.
    if (const Weak<RawImage> image = std::exchange(_image, nullptr)) ScreenTransitionUtils::HideScreenshot(*image);
}

void ScreenshotFadeOut::Cleanup() {
    AScreenTransition::Cleanup();
    // Null once Animate has run to its end, so the screenshot isn't released twice.
    if (_image) ScreenTransitionUtils::HideScreenshot(*_image);
}

}  // namespace Korrin
