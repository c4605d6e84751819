/*
 * Moves one screen of a swipe, either as a screenshot whose anchors shift or as a live camera
 * whose viewport is cropped. Both take their position from PlaceAt, which keeps the leaving and
 * the arriving screen edge to edge. Direction and mode must be set before Animate, and
 * PrepareAnimation must come first, as it gets the picture or saves the settings that
 * CleanUpAfterAnimation restores.
 */
#include "Korrin/View/Screens/Transitions/SwipeControllers.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/CameraUtils/CameraCutout.h"
#include "Korrin/View/Screens/Transitions/ScreenTransitionUtils.h"

namespace Korrin {

REFLECT(ImageSwipeTransitionController, Object) {
    FIELD(_Color);
    FIELD(DownSample);
    FIELD(ScreenshotIgnoresLayers);
}

REFLECT(CameraSwipeTransitionController, Component) {
    FIELD(_cameraCutout).Alias("_CameraCutout").Required();
    FIELD(RootCanvas).Required();
}

namespace {

/// Where the screen stands at that progress, in screens.
Rect PlaceAt(SwipeDirection direction, SwipeMode mode, float progress) {
    // A leaving screen goes from 0 to 1, an arriving one from -1 to 0. At progress 0.25 to the
    // left they have travelled 0.25 and -0.75, so the old one spans -0.25 to 0.75 and the new one
    // 0.75 to 1.75.
    const float travelled = mode == SwipeMode::Leaving ? progress : progress - 1;
    switch (direction) {
        case SwipeDirection::Left: return {-travelled, 0, 1, 1};
        case SwipeDirection::Right: return {travelled, 0, 1, 1};
        case SwipeDirection::Down: return {0, -travelled, 1, 1};
        case SwipeDirection::Up: return {0, travelled, 1, 1};
    }
    throw std::out_of_range("Direction");
}

}  // namespace

void ImageSwipeTransitionController::PrepareAnimation() {
    _image = &ScreenTransitionUtils::ShowScreenshot(_Color, DownSample, ScreenshotIgnoresLayers);
}

void ImageSwipeTransitionController::Animate(float progress) {
    const Rect place = PlaceAt(_direction, _mode, progress);
    RectTransform::Of(_image->Owner()).SetAnchors(place.Min(), place.Max());
}

void ImageSwipeTransitionController::CleanUpAfterAnimation() {
    // Emptying _image first makes a second call do nothing.
    if (const Weak<RawImage> image = std::exchange(_image, nullptr)) ScreenTransitionUtils::HideScreenshot(*image);
}

void CameraSwipeTransitionController::PrepareAnimation() {
    // Taken before Animate overwrites the cutout's rectangles.
    _cameraCutout->TakeSettingsSnapshot();
    // A screen canvas would shrink to fit the narrowing viewport; one in the world is cropped by it.
    _prevRenderMode = RootCanvas->Mode();
    RootCanvas->SetMode(CanvasMode::World);
    CanvasGroup& group = RootCanvas->Owner().GetOrAddComponent<CanvasGroup>();
    _prevBlocksRaycasts = group.BlocksRaycasts();
    group.SetBlocksRaycasts(false);
}

void CameraSwipeTransitionController::Animate(float progress) {
    const Rect place = PlaceAt(_direction, _mode, progress);
    // The part of the moved screen that is still within 0 to 1. An arriving screen at 0.75 to 1.75
    // is seen from 0.75 to 1.
    const Rect seen = Rect::FromMinMax(glm::max(place.Min(), 0.0f), glm::min(place.Max(), 1.0f));
    // Only the swipe's own axis moves; across it the cutout stays as authored.
    Rect& viewport = _cameraCutout->ViewportCutoutRect;
    Rect& cutout = _cameraCutout->CameraCutoutRect;
    if (_direction == SwipeDirection::Left || _direction == SwipeDirection::Right) {
        viewport.x = seen.x, viewport.width = seen.width;
        // Where the visible part begins within the screen itself. A leaving screen at -0.25 is
        // seen from 0, so its first 0.25 is cut off and the remaining 0.75 is drawn.
        cutout.x = seen.x - place.x, cutout.width = seen.width;
    } else {
        viewport.y = seen.y, viewport.height = seen.height;
        cutout.y = seen.y - place.y, cutout.height = seen.height;
    }
    _cameraCutout->Apply();
}

void CameraSwipeTransitionController::CleanUpAfterAnimation() {
    // The saved mode also marks that PrepareAnimation has run. It is emptied below, so a repeated
    // cleanup can't restore old values again.
    if (!_prevRenderMode) return;
    _cameraCutout->RestoreSettingsSnapshot();
    RootCanvas->SetMode(*std::exchange(_prevRenderMode, std::nullopt));
    RootCanvas->Owner().GetOrAddComponent<CanvasGroup>().SetBlocksRaycasts(_prevBlocksRaycasts);
}

}  // namespace Korrin
