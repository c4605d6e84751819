#include "Korrin/Render/UI/PaintAnims.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(PaintMaterialsManager, ABaseServiceManager) {
    FIELD(_PaintMaterial).Required();
    FIELD(_UIColorizedMaterial).Required();
}

REFLECT(BasePaintAnim, MeshEffect) {}

REFLECT(PaintAnim, BasePaintAnim) {
    FIELD(_PaintParameter);
    FIELD(_PaintRadius);
    FIELD(_PaintMap);
}

REFLECT(LinkedPaintAnim, BasePaintAnim) {
    FIELD(ParamSource);
}

Ref<Material> PaintMaterialsManager::GetPaintMaterialInstance() {
    if (_pooledInstances.empty()) return _PaintMaterial->Copy();
    Ref<Material> oldest = std::move(_pooledInstances.front());
    _pooledInstances.pop_front();
    return oldest;
}

Image* BasePaintAnim::GetImage() const {
    return GetComponent<Image>();
}

void BasePaintAnim::UpdateMaterial() {
    const MaterialState wanted = PaintParameter() >= 1 ? MaterialState::Idle : MaterialState::Instantiated;
    const auto manager = AGame::TryGetService<PaintMaterialsManager>();
    if (wanted == _materialState || !manager || !GetImage()) return;
    ReturnMaterial();
    _materialState = wanted;
    if (wanted == MaterialState::Idle) return GetImage()->SetMaterial(manager->GetUIColorizedMaterial());

    _borrowed = manager->GetPaintMaterialInstance();
    _borrowed->Textures[BlendMap] = PaintMap();
    _borrowed->SetFloat(BlendRadius, PaintRadius());
    _borrowed->SetFloat(BlendParam, PaintParameter());
    GetImage()->SetMaterial(_borrowed);
}

void BasePaintAnim::ReturnMaterial() {
    if (_materialState != MaterialState::Instantiated) return;
    if (const auto manager = AGame::TryGetService<PaintMaterialsManager>())
        manager->ReturnPaintMaterialInstance(_borrowed);
    if (Image* image = GetImage()) image->SetMaterial(nullptr);
    _borrowed = nullptr;
    _materialState = MaterialState::Undefined;
}

void BasePaintAnim::ModifyMesh(UIMesh& mesh) {
    const Image* image = GetImage();
    const Rect area = image ? image->DrawingRect() : Rect();
    if (area.IsEmpty()) return;
    for (UIVertex& vertex : mesh.Vertices)
        vertex.Channel1 = Vector4((vertex.Position - area.Min()) / area.Size(), 0, 0);
}

void BasePaintAnim::OnEnable() {
    MeshEffect::OnEnable();
    UpdateMaterial();
}

void BasePaintAnim::OnFrameUpdate() {
    UpdateMaterial();
    if (_borrowed) _borrowed->SetFloat(BlendParam, PaintParameter());
}

void LinkedPaintAnim::Link(PaintAnim* paintAnim) {
    // Until it had a source, it was painting with no map.
    ReturnMaterial();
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

void LinkedPaintAnim::OnFrameUpdate() {
    if (ParamSource) BasePaintAnim::OnFrameUpdate();
}

}  // namespace Korrin
