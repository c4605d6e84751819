#include "Korrin/View/Screens/Transitions/ScreenTransitionUtils.h"

#include "Engine/Rendering/RenderTexture.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/Blur/CachedRenderTextures.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin::ScreenTransitionUtils {
namespace {

template <class T>
T& GetOrCreate(const std::string& name) {
    SceneObject& layer = AGame::Service<WindowManager>()->BottomUI();
    SceneObject* object = layer.Find(name);
    if (!object) {
        object = &SceneObject::Create(name, &layer);
        object->SetLayer(layer.Layer());
        RectTransform::Of(*object).FillParent();
        object->AddComponent<T>().SetEnabled(false);
    }
    object->SetAsLastSibling();
    return object->GetOrAddComponent<T>();
}

}  // namespace

Image& GetOrCreateImage() {
    return GetOrCreate<Image>("ScreenTransitionImage");
}

RawImage& GetOrCreateRawImage() {
    return GetOrCreate<RawImage>("ScreenTransitionRawImage");
}

RawImage& ShowScreenshot(Color color, int downSample, LayerMask ignoredLayers) {
    RawImage& image = GetOrCreateRawImage();
    image.SetTexture(CachedRenderTextures::CreateScreenshot(downSample, true, ~ignoredLayers));
    image.SetColor(color);
    image.SetEnabled(true);
    return image;
}

void HideScreenshot(RawImage& image) {
    RectTransform::Of(image.Owner()).FillParent();
    image.SetEnabled(false);
    if (auto* texture = Cast<RenderTexture>(image.GetTexture().Get()))
        CachedRenderTextures::ReleaseScreenshot(*texture);
    image.SetTexture(nullptr);
}

}  // namespace Korrin::ScreenTransitionUtils
