/*
 * Drives the paint reveal of UI images by swapping their materials. On each update an effect
 * checks its progress: below 1 it borrows a paint material from the shared manager's pool, and at
 * 1 it gives that back and takes the common colorized one. The mesh step gives the shader each
 * vertex's place in the map. A linked effect takes the same path but reads its values from another
 * effect.
 */
#include "Korrin/Render/UI/PaintAnims.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/AGame.h"

namespace Korrin::inline Render::inline UI::inline PaintAnims {

REFLECT(PaintMaterialsManager, ABaseServiceManager<>) {
    FIELD(PaintMaterial).Alias("_PaintMaterial").Required();
    FIELD(UIColorizedMaterial).Alias("_UIColorizedMaterial").Required();
}

REFLECT(BasePaintAnim, MeshEffect) {
    FIELD(_image).Alias("Image");
}

REFLECT(PaintAnim, BasePaintAnim) {
    FIELD(_paintParameter).Alias("_PaintParameter").Min(0).Max(1);
    FIELD(_paintRadius).Alias("_PaintRadius").Min(0).Max(1);
    FIELD(_paintMap).Alias("PaintMap").Alias("_PaintMap");
}

REFLECT(LinkedPaintAnim, BasePaintAnim) {
    FIELD(ParamSource);
}

Weak<PaintMaterialsManager>& BasePaintAnim::PaintMaterialsManager() {
    static EngineLocal<Weak<Korrin::PaintMaterialsManager>> manager;
    return *manager;
}

Ref<Material> PaintMaterialsManager::GetPaintMaterialInstance() {
    if (_pooledInstances.empty()) return PaintMaterial->Copy();
    Ref<Material> oldest = std::move(_pooledInstances.front());
    _pooledInstances.pop_front();
    return oldest;
}

Engine::Image* BasePaintAnim::Image() {
    if (!_image) _image = GetComponent<Engine::Image>();
    return _image.Get();
}

void BasePaintAnim::UpdateMaterial() {
    const MaterialState wanted = PaintParameter() >= 1 ? MaterialState::Idle : MaterialState::Instantiated;
    Engine::Image* image = Image();
    const Weak<Korrin::PaintMaterialsManager>& manager = PaintMaterialsManager();
    if (wanted == _materialState || !manager || !image) return;
    // Must come before the new state is stored, as it acts only on Instantiated and then resets
    // the state to Undefined.
    ReturnMaterial();
    _materialState = wanted;
    if (wanted == MaterialState::Idle) return image->SetMaterial(manager->GetUIColorizedMaterial());

    _borrowed = manager->GetPaintMaterialInstance();
    // A pooled instance still carries its last user's values, so all three are written before it
    // is shown. Map and radius are not written again while the state stays Instantiated.
    _borrowed->Textures[BlendMap] = PaintMap();
    _borrowed->SetFloat(BlendRadius, PaintRadius());
    _borrowed->SetFloat(BlendParam, PaintParameter());
    image->SetMaterial(_borrowed);
}

void BasePaintAnim::ReturnMaterial() {
    if (_materialState != MaterialState::Instantiated) return;
    if (const Weak<Korrin::PaintMaterialsManager>& manager = PaintMaterialsManager())
        manager->ReturnPaintMaterialInstance(_borrowed);
    if (Engine::Image* image = Image()) image->SetMaterial(nullptr);
    _borrowed = nullptr;
    _materialState = MaterialState::Undefined;
}

void BasePaintAnim::ModifyMesh(UIMesh& mesh) {
    const Engine::Image* image = Image();
    const Rect area = image ? image->DrawingRect() : Rect();
    // Keeps the division below from meeting a size of zero. For an area from (10, 20) sized 100 by
    // 50, a vertex at (60, 45) gets (0.5, 0.5).
    if (area.IsEmpty()) return;
    for (UIVertex& vertex : mesh.Vertices)
        vertex.Channel1 = Vector4((vertex.Position - area.Min()) / area.Size(), 0, 0);
}

void BasePaintAnim::OnEnable() {
    MeshEffect::OnEnable();
    Weak<Korrin::PaintMaterialsManager>& manager = PaintMaterialsManager();
    if (!manager) manager = AGame::TryGetService<Korrin::PaintMaterialsManager>();
    UpdateMaterial();
}

void BasePaintAnim::OnFrameUpdate() {
    Engine::Image* image = Image();
    if (!image) return;
    UpdateMaterial();
    // UpdateMaterial returns early while the state is unchanged, so a step from 0.4 to 0.5 reaches
    // the shader here.
    if (const Ref<Material> material = image->GetMaterial()) material->SetFloat(BlendParam, PaintParameter());
}

void LinkedPaintAnim::Link(PaintAnim* paintAnim) {
    // Until it had a source, it was painting with no map.
    ReturnMaterial();
    // With a borrowed material given back, the state is Undefined, so the update below borrows
    // afresh and reads the new source's map and radius. The source must be set first, or that
    // update would use the old one.
    ParamSource = paintAnim;
    OnFrameUpdate();
}

void LinkedPaintAnim::SetPaintMap(Ref<Sprite> map) {
    if (ParamSource) ParamSource->SetPaintMap(std::move(map));
}

void LinkedPaintAnim::SetPaintParameter(float parameter) {
    if (ParamSource) ParamSource->SetPaintParameter(parameter);
}

void LinkedPaintAnim::SetPaintRadius(float radius) {
    if (ParamSource) ParamSource->SetPaintRadius(radius);
}

// Without a source the frame does nothing, though OnEnable still calls UpdateMaterial, where a
// progress of 0 borrows a material.
void LinkedPaintAnim::OnFrameUpdate() {
    if (ParamSource) BasePaintAnim::OnFrameUpdate();
}

}  // namespace Korrin::inline Render::inline UI::inline PaintAnims
