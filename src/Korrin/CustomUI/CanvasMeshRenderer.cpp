/*
 * Gathers mesh providers below a root and has them write their flattened meshes into one UI mesh.
 * Setting the root rebuilds the provider list; the rectangle, rotation and scale go into a shared
 * matrix, which has to be recomputed whenever one of them changes. PopulateMesh combines that
 * matrix with each provider's place under the root, then maps all texture coordinates into the
 * first provider's picture. Only that provider decides the texture page and the shading texture.
 */
#include "Korrin/CustomUI/CanvasMeshRenderer.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SkinnedMeshRenderer.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/CustomUI/CanvasMeshProviders.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace CanvasMeshRendering {

REFLECT(CanvasMeshRenderer, Graphic) {
    FIELD(_RootTransform).Alias("m_rootTransformBackingField");
    FIELD(_EulerRotation).Alias("m_eulerRotation");
    FIELD(MeshProviders).Alias("m_meshProviders");
    FIELD(_ExplicitScale).Alias("m_scaleBackingField");
}

void CanvasMeshRenderer::SetRootTransform(SceneObject* root) {
    _RootTransform = root;
    // A null root leaves the present providers listed, and they are then drawn without a
    // placement.
    if (!root) return;
    MeshProviders.clear();
    // A provider that is already there keeps its references; a new one takes them from its object.
    const auto provide = [this]<class TProvider>(SceneObject& object, std::type_identity<TProvider>) {
        TProvider* provider = object.GetComponent<TProvider>();
        if (!provider) (provider = &object.AddComponent<TProvider>())->Reset();
        MeshProviders.emplace_back(provider);
    };
    for (SkinnedMeshRenderer* renderer : root->GetComponentsInChildren<SkinnedMeshRenderer>())
        provide(renderer->Owner(), std::type_identity<CanvasSkinnedMeshProvider>());
    // This search finds skinned renderers as well, so the cast keeps them from getting a second
    // provider.
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (!Cast<SkinnedMeshRenderer>(renderer))
            provide(renderer->Owner(), std::type_identity<CanvasSceneMeshProvider>());
    }
    UpdateSharedMatrix();
}

void CanvasMeshRenderer::SetEulerRotation(const Vector3& degrees) {
    _EulerRotation = degrees;
    UpdateSharedMatrix();
    SetVerticesDirty();
}

void CanvasMeshRenderer::SetExplicitScale(float scale) {
    _ExplicitScale = scale;
    UpdateSharedMatrix();
    SetVerticesDirty();
}

void CanvasMeshRenderer::OnWake() {
    Graphic::OnWake();
    UpdateSharedMatrix();
    // Each renderer shades with a material of its own, since it hands the providers' textures on to it.
    if (!_isMaterialInstantiated && GetMaterial()) {
        SetMaterial(GetMaterial()->Copy());
        _isMaterialInstantiated = true;
    }
}

void CanvasMeshRenderer::OnRectChanged() {
    UpdateSharedMatrix();
    Graphic::OnRectChanged();
}

void CanvasMeshRenderer::PopulateMesh(UIMesh& mesh) {
    const Weak<ACanvasMeshProvider> first = MeshProviders.empty() ? nullptr : MeshProviders.front();
    Sprite* picture = first ? first->GetMainTexture() : nullptr;
    const SpriteRegion region = picture ? picture->Region() : SpriteRegion();
    if (first) AdoptMatCap(*first);
    mesh.Use(UIShading::Picture, region.Page.Get());

    for (const Weak<ACanvasMeshProvider>& provider : MeshProviders) {
        if (!provider) continue;
        // The provider's place as seen from the root: with the root at x 1 and the provider at x
        // 3, neither turned nor scaled, it stands at x 2.
        const Matrix4 placement = _RootTransform
                                      ? glm::inverse(_RootTransform->LocalToWorld()) * provider->Owner().LocalToWorld()
                                      : Matrix4(1);
        const Matrix4 transformation = _sharedMatrix * placement;
        provider->OnPopulateMesh(mesh, transformation, ACanvasMeshProvider::NormalTransform(transformation),
                                 GetColor());
    }
    // Done once after the loop, since inside it earlier vertices would be mapped again. With a
    // region that starts at 0.5 and is 0.25 wide, 0.4 becomes 0.6.
    for (UIVertex& vertex : mesh.Vertices) vertex.Uv = region.Uv.Min() + vertex.Uv * region.Uv.Size();
}

void CanvasMeshRenderer::UpdateSharedMatrix() {
    const Rect rect = GetRect();
    // One factor for all axes keeps the proportions: a 200 by 100 rectangle with scale 1 gives 50.
    _sharedMatrix =
        ComposeMatrix({}, FromEuler(_EulerRotation), Vector3(std::min(rect.width, rect.height) / 2 * _ExplicitScale));
}

void CanvasMeshRenderer::AdoptMatCap(const ACanvasMeshProvider& provider) {
    if (!GetMaterial() || !provider.GetMaterial()) return;
    Ref<Sprite>* own = GetMaterial()->Textures.Find(ShaderPropIDMatCap);
    const Ref<Sprite>* given = provider.GetMaterial()->Textures.Find(ShaderPropIDMatCap);
    // Replaces the texture only where both materials have the entry, and never adds one.
    if (own && given) *own = *given;
}

}  // namespace CanvasMeshRendering
}  // namespace CustomUI
}  // namespace Korrin
