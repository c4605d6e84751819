#include "Korrin/Render/LiveOffscreenRenderer.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Image.h"

namespace Korrin::inline Render {

REFLECT(LiveOffscreenRenderer, AViewBehaviour) {
    FIELD(_OutputImage);
    FIELD(_RenderCamera).Required();
    FIELD(_ContentRoot).Required();
}

void LiveOffscreenRenderer::SetOutputImage(RawImage* image) {
    _OutputImage = image;
    Initialize();
}

void LiveOffscreenRenderer::Initialize() {
    const Rect area = _OutputImage ? _OutputImage->GetRect() : Rect();
    if (area.width < 1 || area.height < 1) return;
    const auto texture = _renderTexture =
        New<RenderTexture>(Vector2Int(Math::TruncateToInt(area.width), Math::TruncateToInt(area.height)));
    _ContentRoot->SetActive(true);
    // An enabled camera draws into its target with every frame that is drawn.
    _RenderCamera->TargetTexture = texture;
    // The camera goes where the view goes, so that unloading the view's scene takes the camera along. One that is
    // there already keeps its parent.
    SceneObject& eye = _RenderCamera->Owner();
    if (Scene* own = Owner().GetScene(); own && eye.GetScene() != own) eye.MoveToScene(*own);
    _RenderCamera->SetEnabled(true);
    _OutputImage->SetTexture(texture);
}

void LiveOffscreenRenderer::Terminate() {
    if (_OutputImage) _OutputImage->SetTexture(nullptr);
    if (_RenderCamera) {
        _RenderCamera->SetEnabled(false);
        _RenderCamera->TargetTexture = nullptr;
    }
    if (_ContentRoot) _ContentRoot->SetActive(false);
    _renderTexture = nullptr;
}

void LiveOffscreenRenderer::Reset() {
    Terminate();
    Initialize();
}

void LiveOffscreenRenderer::OnDisable() {
    AViewBehaviour::OnDisable();
    Terminate();
}

}  // namespace Korrin::inline Render
