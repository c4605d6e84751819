#include "Korrin/CustomUI/CanvasMeshRenderer.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SkinnedMeshRenderer.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/CustomUI/CanvasMeshProviders.h"

namespace Korrin {
inline namespace CanvasMeshRendering {

REFLECT(CanvasMeshRenderer, Graphic) {
    FIELD(_RootTransform).Alias("m_rootTransformBackingField");
    FIELD(EulerRotation).Alias("m_eulerRotation");
    FIELD(MeshProviders).Alias("m_meshProviders");
    FIELD(ExplicitScale).Alias("m_scaleBackingField");
}

void CanvasMeshRenderer::SetRootTransform(SceneObject* root) {
    _RootTransform = root;
    if (!root) return;
    MeshProviders.clear();
    for (SkinnedMeshRenderer* renderer : root->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        MeshProviders.emplace_back(&renderer->Owner().GetOrAddComponent<CanvasSkinnedMeshProvider>())->Reset();
    }
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (Cast<SkinnedMeshRenderer>(renderer)) continue;
        MeshProviders.emplace_back(&renderer->Owner().GetOrAddComponent<CanvasSceneMeshProvider>())->Reset();
    }
}

void CanvasMeshRenderer::OnWake() {
    Graphic::OnWake();
    if (GetMaterial()) SetMaterial(GetMaterial()->Copy());
}

void CanvasMeshRenderer::PopulateMesh(UIMesh& mesh) {
    const Weak<ACanvasMeshProvider> first = MeshProviders.empty() ? nullptr : MeshProviders.front();
    Sprite* picture = first ? first->GetMainTexture() : nullptr;
    const SpriteRegion region = picture ? picture->Region() : SpriteRegion();
    if (first) AdoptMatCap(*first);
    mesh.Use(UIShading::Picture, region.Page.Get());

    UpdateSharedMatrix();
    for (const Weak<ACanvasMeshProvider>& provider : MeshProviders) {
        if (!provider) continue;
        const Matrix4 placement = _RootTransform
                                      ? glm::inverse(_RootTransform->LocalToWorld()) * provider->Owner().LocalToWorld()
                                      : Matrix4(1);
        provider->OnPopulateMesh(mesh, _sharedMatrix * placement, GetColor());
    }
    for (UIVertex& vertex : mesh.Vertices) vertex.Uv = region.Uv.Min() + vertex.Uv * region.Uv.Size();
}

void CanvasMeshRenderer::UpdateSharedMatrix() {
    const Rect rect = GetRect();
    _sharedMatrix =
        ComposeMatrix({}, FromEuler(EulerRotation), Vector3(std::min(rect.width, rect.height) / 2 * ExplicitScale));
}

void CanvasMeshRenderer::AdoptMatCap(const ACanvasMeshProvider& provider) {
    if (!GetMaterial() || !provider.GetMaterial()) return;
    Ref<Sprite>* own = GetMaterial()->Textures.Find(ShaderPropIDMatCap);
    const Ref<Sprite>* given = provider.GetMaterial()->Textures.Find(ShaderPropIDMatCap);
    if (own && given) *own = *given;
}

}  // namespace CanvasMeshRendering
}  // namespace Korrin
