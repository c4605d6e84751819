/*
 * Hands out one shared Image and one shared RawImage, and shows or hides a camera screenshot on
 * the latter. Every caller gets the same objects, so what one transition changes on them stays
 * until it is set again. Each ShowScreenshot needs a HideScreenshot, which gives the captured
 * texture back.
 */
#include "Korrin/View/Screens/Transitions/ScreenTransitionUtils.h"

#include "Engine/Rendering/RenderTexture.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/Blur/CachedRenderTextures.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin::ScreenTransitionUtils {
namespace {

// Made once, then found again by name should the cache have been let go.
Weak<Image> _cachedImage;
Weak<RawImage> _cachedRawImage;

// Tries the cached reference, then a child of that name on the bottom layer, and creates the
// object only when both fail.
template <class T>
T& GetOrCreate(Weak<T>& cached, const std::string& name) {
    if (cached) {
        cached->Owner().SetAsLastSibling();
        return *cached;
    }
    SceneObject& layer = AGame::Service<WindowManager>()->BottomUI();
    SceneObject* object = layer.Find(name);
    if (!object) {
        object = &SceneObject::Create(name, &layer);
        object->SetLayer(layer.Layer());
        RectTransform::Of(*object).FillParent();
        // Disabled at first, so that creating it doesn't cover the screen before the caller has
        // set it up.
        object->AddComponent<T>().SetEnabled(false);
    }
    object->SetAsLastSibling();
    cached = &object->GetOrAddComponent<T>();
    return *cached;
}

}  // namespace

Image& GetOrCreateImage() {
    return GetOrCreate(_cachedImage, "ScreenTransitionImage");
}

RawImage& GetOrCreateRawImage() {
    return GetOrCreate(_cachedRawImage, "ScreenTransitionRawImage");
}

RawImage& ShowScreenshot(Color color, int downSample, LayerMask ignoredLayers) {
    RawImage& image = GetOrCreateRawImage();
    image.SetTexture(CachedRenderTextures::CreateScreenshot(downSample, true, ~ignoredLayers));
    image.SetColor(color);
    image.SetEnabled(true);
    return image;
}

void HideScreenshot(RawImage& image) {
    // A swipe moves the anchors, so they are put back for the next user of the shared picture.
    RectTransform::Of(image.Owner()).FillParent();
    image.SetEnabled(false);
    // Released while the image still refers to it; clearing the texture first would lose the way
    // to it.
    if (auto* texture = Cast<RenderTexture>(image.GetTexture().Get()))
        CachedRenderTextures::ReleaseScreenshot(*texture);
    image.SetTexture(nullptr);
}

}  // namespace Korrin::ScreenTransitionUtils
